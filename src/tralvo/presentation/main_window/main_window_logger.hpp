#pragma once

#include "tralvo/utils/logging_config.hpp"

namespace tralvo::presentation {

// The main window's logger, "tralvo.presentation.main_window".
inline utils::Logger& main_window_logger() {
    return utils::get_logger("presentation.main_window");
}

}  // namespace tralvo::presentation

#pragma once

// The one logger of the glyphs and the window icon.

#include "tralvo/utils/logging_config.hpp"

namespace tralvo::presentation::detail {

inline utils::Logger& icons_logger() {
    return utils::get_logger("tralvo.presentation.icons");
}

}  // namespace tralvo::presentation::detail

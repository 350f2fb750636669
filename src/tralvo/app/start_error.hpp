#pragma once

// The error dialog of a start that cannot go on: over the empty root window,
// centred on the screen, in the theme of the settings, titled with the
// program's name. Returns once the user has closed it.

#include <string>

#include "tralvo/config/settings.hpp"

namespace tralvo::app {

void show_start_error(const config::AppSettings& settings, const std::string& message);

}  // namespace tralvo::app

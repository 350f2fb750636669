#include "tralvo/config/constants.hpp"

// The version the build declares for the package must be the one the program
// shows, checks updates against and reports.
static_assert(tralvo::config::APP_VERSION == TRALVO_PACKAGE_VERSION);

#include "tralvo/config/constants.hpp"

#include "tralvo/utils/paths.hpp"

// The version the build declares for the package must be the one the program
// shows, checks updates against and reports.
static_assert(tralvo::config::APP_VERSION == TRALVO_PACKAGE_VERSION);

// The folder functions sit below this layer and carry the folder name
// themselves; it must stay the application's name.
static_assert(tralvo::config::APP_CONFIG_DIR == tralvo::utils::kAppFolderName);

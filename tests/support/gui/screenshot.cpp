/*
 * Saves a test's window as a PNG when an environment variable names a folder, handing the capture
 * itself to the platform's screenshot functions.
 */
#include "support/gui/screenshot.hpp"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

namespace tralvo::test_support::gui {

void shoot_if_asked(const std::string& window, const std::string& name, Framing framing) {
    const char* dir = std::getenv("TRALVO_SHOT_DIR");
    // An empty value counts as unset, so no folder is created.
    if (dir == nullptr || *dir == '\0') return;
    std::filesystem::create_directories(dir);
    const std::string file = (std::filesystem::path(dir) / (name + ".png")).string();
    const bool written = framing == Framing::WithMenuBar ? screenshot_toplevel(window, file)
                                                         : screenshot(window, file);
    EXPECT_TRUE(written) << file;
}

}  // namespace tralvo::test_support::gui

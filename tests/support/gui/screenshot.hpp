#pragma once

// Screenshots for people to look at (tests never compare pixels).

#include <string>

namespace tralvo::test_support::gui {

// Writes a PNG of `window` (after an update) to `png_path` with ImageMagick's
// import. Returns whether the file was written.
bool screenshot(const std::string& window, const std::string& png_path);
// The same for a toplevel together with its menu bar, cut from the screen
// (so whatever lies on top of it shows too).
bool screenshot_toplevel(const std::string& toplevel, const std::string& png_path);

}  // namespace tralvo::test_support::gui

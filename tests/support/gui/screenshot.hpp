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

// What a screenshot takes: the window alone, or a toplevel with its menu
// bar (screenshot_toplevel).
enum class Framing { Window, WithMenuBar };

// With TRALVO_SHOT_DIR set (tools/screenshots sets it), writes `window` as
// NAME.png into that folder, made first, and fails the test when the file
// cannot be written; without it, does nothing.
void shoot_if_asked(const std::string& window, const std::string& name,
                    Framing framing = Framing::Window);

}  // namespace tralvo::test_support::gui

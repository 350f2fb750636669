#pragma once

// Small windows for GUI tests.

#include <string>
#include <utility>
#include <vector>

namespace tralvo::test_support::gui {

// A frame of that size packed into `parent` and shown (Tk delivers generated
// events only to mapped windows).
std::string mapped_frame(const std::string& parent = ".", int width = 200, int height = 100);

// The windows at or below `window` that are, or ask to be, wider or taller
// than X can make a window or a pixmap (kMaxWindowSide, 32767 pixels), each
// with its sizes.
std::vector<std::string> windows_beyond_x(const std::string& window);

// Where a toplevel's outer frame stands on the screen: the position that
// "wm geometry +x+y" sets and reports. On X11 without a window manager it
// is the window's own top-left corner; on Windows the frame's border and
// title bar lie between it and the window's contents (winfo rootx/rooty).
std::pair<int, int> frame_position(const std::string& toplevel);

// The point size that a font description or named font asks for. Tk on
// Windows answers "font actual -size" with the size of the font it made,
// rounded from whole pixels, which can be a point off (11 becomes 12 at 96
// dpi with DejaVu Sans); on X11 the two are the same.
int requested_point_size(const std::string& font);

}  // namespace tralvo::test_support::gui

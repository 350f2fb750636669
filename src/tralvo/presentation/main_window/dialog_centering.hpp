#pragma once

// Where the main window puts its own dialogs (the update dialog, the
// donation reminder, About and the licence): horizontally centred over the
// root window, and 1/denominator of the free height above the dialog.
//
//   center_dialog(dialog, root);      // a little above the middle
//   center_dialog(dialog, root, 2);   // centred both ways

#include <string>

namespace tralvo::presentation {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;

    bool operator==(const ScreenPoint&) const = default;
};

// The top-left corner for a dialog of `width` x `height` over `window`:
// x = window.x + max(0, (window.width - width) div 2) and
// y = window.y + max(0, (window.height - height) div denominator), so a
// dialog larger than the window sits at its inner top-left corner.
ScreenPoint centered_position(const ScreenRect& window, int width, int height, int denominator = 3);

// Lets `dialog` settle its requested size, then moves it (position only,
// "+x+y") to centered_position over `root`'s inside.
void center_dialog(const std::string& dialog, const std::string& root, int denominator = 3);

}  // namespace tralvo::presentation

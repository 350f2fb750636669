#pragma once

// What Tk reports about a window: its size and place in pixels, its parent
// and its toplevel.
//
//   const int width = winfo(WindowMetric::Width, canvas);
//   place_dialog(path(), toplevel_of(parent));

#include <string>

namespace tralvo::presentation {

// The size a window has, the size it asks for, where it stands on the
// screen, and the size of that screen.
enum class WindowMetric {
    Width,
    Height,
    ReqWidth,
    ReqHeight,
    RootX,
    RootY,
    ScreenWidth,  // of the screen the window is on
    ScreenHeight,
};

int winfo(WindowMetric metric, const std::string& window);
// The path of the window's parent, and of the toplevel that holds it.
std::string parent_of(const std::string& window);
std::string toplevel_of(const std::string& window);
// Whether the window exists.
bool window_exists(const std::string& window);

}  // namespace tralvo::presentation

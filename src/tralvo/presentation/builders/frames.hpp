#pragma once

// Frames: themed (ttk) frames in the frame styles that Theme::apply
// configures, and classic Tk frames in a colour, optionally with a
// one-pixel ring. Each returns the new frame's path; the caller places it.
//
//   const std::string bar = themed_frame(path(), FrameStyle::Page);
//   const std::string toolbar = themed_frame(root, FrameStyle::Toolbar, {.padx = 12, .pady = 10});
//   const std::string panel = frame(parent, {.bg = c.surface, .ring = c.border});
//   const std::string line = frame(toolbar, {.bg = c.border, .height = 1});

#include <string>
#include <string_view>

namespace tralvo::presentation {

// The frame styles of the theme, by their background.
enum class FrameStyle {
    Page,       // "TFrame": bg
    Surface,    // "Surface.TFrame": surface
    Toolbar,    // "Toolbar.TFrame": toolbar_bg
    Sidebar,    // "Sidebar.TFrame": sidebar_bg
    StatusBar,  // "StatusBar.TFrame": status_bg
};
std::string_view style_name(FrameStyle style) noexcept;

struct ThemedFrameOptions {
    int padx = 0;   // inner margin left and right ("-padding")
    int pady = 0;   // inner margin top and bottom
    int width = 0;  // pixels; 0 follows the content
};

std::string themed_frame(const std::string& parent, FrameStyle style = FrameStyle::Page,
                         const ThemedFrameOptions& options = {});

// `bg` has no default: the compiler warns when it is left out.
struct FrameOptions {
    std::string bg;      // a palette colour
    std::string ring{};  // the colour of a one-pixel ring around it; none when empty
    int width = 0;       // pixels; 0 follows the content
    int height = 0;      // pixels; 0 follows the content
    int padx = 0;        // inner space
    int pady = 0;
};

// A classic Tk frame.
std::string frame(const std::string& parent, const FrameOptions& options);
// The same at `path`, a window that does not exist yet (a widget's own).
void frame_at(const std::string& path, const FrameOptions& options);

}  // namespace tralvo::presentation

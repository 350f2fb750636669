#pragma once

// ScrollableFrame: a frame whose content scrolls vertically. A canvas shows
// the frame `inner()` as its one window item, as wide as the canvas; a ttk
// scrollbar at the right moves the view, and the scroll region follows the
// content's height. The mouse wheel scrolls whole units, -delta / 120
// truncated toward zero (120 per notch away from the user scrolls one unit
// up); on X11 buttons 4 and 5 count as +120 and -120. The caller places the
// widget and fills `inner()`; its grid column 0 has weight 1.
//
//   auto panel = tk::create<ScrollableFrame>(row, ScrollableFrameOptions{
//       .bg = c.bg, .scrollbar_gap = 4, .wheel = WheelScope::PointerInside});
//   grid(panel->path(), {.row = 0, .column = 1, .sticky = Sticky::NSEW, .padx = {12, 0}});
//   grid(card->path(), {.row = 0, .sticky = Sticky::EW});   // card made in panel->inner()

#include <string>

#include "tralvo/presentation/tk/widget.hpp"

namespace tralvo::presentation {

// Where the wheel scrolls the frame.
enum class WheelScope {
    // Anywhere in the frame's toplevel window: for a window of its own (the
    // page guide).
    Toplevel,
    // Anywhere in the application while the pointer is over the frame: the
    // wheel is bound application-wide when the pointer enters the frame, and
    // every application-wide wheel binding is removed when it leaves.
    PointerInside,
};

struct ScrollableFrameOptions {
    std::string bg;         // the colour of the frame, the canvas and `inner()`
    int scrollbar_gap = 0;  // pixels between the canvas and the scrollbar
    WheelScope wheel = WheelScope::Toplevel;
};

class ScrollableFrame : public tk::Widget {
  public:
    ScrollableFrame(const std::string& parent, ScrollableFrameOptions options);

    const std::string& canvas() const noexcept { return canvas_; }
    const std::string& scrollbar() const noexcept { return scrollbar_; }
    // The frame to fill.
    const std::string& inner() const noexcept { return inner_; }

    // Scrolls as one wheel turn of `delta` does.
    void scroll_wheel(int delta);

  private:
    void build() override;

    WheelScope wheel_;
    std::string canvas_;
    std::string scrollbar_;
    std::string inner_;
    std::string item_;  // the canvas item that shows `inner_`
};

// The units one wheel turn scrolls: -delta / 120, truncated toward zero.
int wheel_units(int delta) noexcept;

}  // namespace tralvo::presentation

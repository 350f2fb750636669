/*
 * Builds a vertically scrolling area from a canvas whose window item carries the content frame.
 * Two <Configure> bindings pass sizes in opposite directions: the content's extent sets the
 * canvas's scroll region, and the canvas's width sets the content's width. Wheel events reach
 * scroll_wheel() through a binding that build() picks by the scope given at construction.
 */
#include "tralvo/presentation/widgets/scrollable_frame.hpp"

#include "tralvo/presentation/builders/scrollbar.hpp"
#include "tralvo/presentation/builders/window_info.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/paths.hpp"

namespace tralvo::presentation {

int wheel_units(int delta) noexcept {
    // A delta of -120 gives 1, while 60 gives -0.5 and so 0: less than a full notch moves nothing.
    return static_cast<int>(-delta / 120.0);
}

ScrollableFrame::ScrollableFrame(const std::string& parent, ScrollableFrameOptions options)
    : tk::Widget(tk::new_path(parent)),
      wheel_(options.wheel),
      canvas_(tk::new_path(path())),
      inner_(tk::new_path(canvas_)) {
    tk::call("frame", path(), "-bg", options.bg);
    tk::call("grid", "columnconfigure", path(), 0, "-weight", 1);
    tk::call("grid", "rowconfigure", path(), 0, "-weight", 1);

    tk::call("canvas", canvas_, "-bg", options.bg, "-highlightthickness", 0, "-bd", 0);
    tk::call("grid", canvas_, "-row", 0, "-column", 0, "-sticky", "nsew");
    scrollbar_ = vertical_scrollbar(path(), canvas_);
    tk::call("grid", scrollbar_, "-row", 0, "-column", 1, "-sticky", "ns", "-padx",
             tk::List{options.scrollbar_gap, 0});

    tk::call("frame", inner_, "-bg", options.bg);
    tk::call("grid", "columnconfigure", inner_, 0, "-weight", 1);
    item_ = tk::call(canvas_, "create", "window", 0, 0, "-window", inner_, "-anchor", "nw").str();
}

void ScrollableFrame::build() {
    bind_on(inner_, "<Configure>", [this] {
        tk::call(canvas_, "configure", "-scrollregion", tk::call(canvas_, "bbox", "all"));
    });
    bind_on(canvas_, "<Configure>", [this](const tk::Event& event) {
        // Only the width is imposed; the height stays as the content requests it, so it can exceed
        // the canvas and scroll.
        if (event.width) tk::call(canvas_, "itemconfigure", item_, "-width", *event.width);
    });
    // Binding <MouseWheel> also binds buttons 4 and 5 on X11.
    const auto on_wheel = [this](const tk::Event& event) {
        if (event.delta) scroll_wheel(*event.delta);
    };
    if (wheel_ == WheelScope::Toplevel) {
        bind_on(toplevel_of(path()), "<MouseWheel>", on_wheel);
        return;
    }
    // A wheel event goes to a single widget, often a child of this frame, so a binding on the
    // frame alone would miss it.
    bind("<Enter>", [this, on_wheel] { tk::bind_all("<MouseWheel>", guarded(on_wheel), path()); });
    bind("<Leave>", [] { tk::unbind_all("<MouseWheel>"); });
}

void ScrollableFrame::scroll_wheel(int delta) {
    tk::call(canvas_, "yview", "scroll", wheel_units(delta), "units");
}

}  // namespace tralvo::presentation

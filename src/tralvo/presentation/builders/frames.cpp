/*
 * Each frame is made by collecting the words of one Tk creation command in a vector and sending
 * them with tk::call_words. themed_frame and frame take a fresh path under the parent from
 * tk::new_path and return it, while frame_at creates the window at a path its caller already
 * holds. Options left at zero or empty add no words, so Tk's own defaults hold for them.
 */
#include "tralvo/presentation/builders/frames.hpp"

#include <vector>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/paths.hpp"

namespace tralvo::presentation {
namespace {

void add_int(std::vector<tk::Obj>& words, const char* option, int value) {
    if (value == 0) return;
    words.emplace_back(option);
    words.emplace_back(value);
}

}  // namespace

std::string_view style_name(FrameStyle style) noexcept {
    switch (style) {
        case FrameStyle::Surface:
            return "Surface.TFrame";
        case FrameStyle::Toolbar:
            return "Toolbar.TFrame";
        case FrameStyle::Sidebar:
            return "Sidebar.TFrame";
        case FrameStyle::StatusBar:
            return "StatusBar.TFrame";
        case FrameStyle::Page:
            break;
    }
    return "TFrame";
}

std::string themed_frame(const std::string& parent, FrameStyle style,
                         const ThemedFrameOptions& options) {
    const std::string path = tk::new_path(parent);
    std::vector<tk::Obj> words{"ttk::frame", path, "-style", style_name(style)};
    // One pad is enough to send both: padx 12 alone gives the list {12 0}, which ttk reads as 12
    // left and right, 0 above and below.
    if (options.padx != 0 || options.pady != 0) {
        words.emplace_back("-padding");
        words.emplace_back(tk::List{options.padx, options.pady});
    }
    add_int(words, "-width", options.width);
    tk::call_words(words);
    return path;
}

std::string frame(const std::string& parent, const FrameOptions& options) {
    const std::string path = tk::new_path(parent);
    frame_at(path, options);
    return path;
}

void frame_at(const std::string& path, const FrameOptions& options) {
    std::vector<tk::Obj> words{"frame", path, "-bg", options.bg};
    if (!options.ring.empty()) {
        // Colour and thickness go together, because a Tk frame's highlight is 0 pixels thick by
        // default and its colour alone would draw nothing.
        words.insert(words.end(),
                     {"-highlightbackground", options.ring, "-highlightthickness", 1, "-bd", 0});
    }
    add_int(words, "-width", options.width);
    add_int(words, "-height", options.height);
    add_int(words, "-padx", options.padx);
    add_int(words, "-pady", options.pady);
    tk::call_words(words);
}

}  // namespace tralvo::presentation

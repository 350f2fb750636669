/*
 * Stacks an optional heading and a content frame inside a bordered frame, applying the same
 * padding to both.
 */
#include "tralvo/presentation/widgets/card.hpp"

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/font.hpp"
#include "tralvo/presentation/tk/paths.hpp"

namespace tralvo::presentation {

Card::Card(const std::string& parent, Theme& theme, const std::string& title, CardOptions options)
    : tk::Widget(tk::new_path(parent)), theme_(theme) {
    const Palette& palette = theme.colors();
    const std::string& surface = palette.surface;
    const int padding = options.padding;
    tk::call("frame", path(), "-bg", surface, "-highlightbackground", palette.border,
             "-highlightthickness", 1, "-bd", 0);
    if (!title.empty()) {
        // The path is stored only here, so title_label_ stays empty for a card without a title.
        const std::string& heading = title_label_.emplace(tk::new_path(path()));
        tk::call("label", heading, "-text", title, "-bg", surface, "-fg", palette.text, "-font",
                 tk::Font{FONT_UI, 10, "bold"}, "-anchor", "w");
        // No padding below the heading: the body's own top padding makes the gap, which would
        // otherwise double to 32 pixels at the default of 16.
        tk::call("pack", heading, "-fill", "x", "-padx", padding, "-pady", tk::List{padding, 0});
    }
    body_ = tk::new_path(path());
    tk::call("frame", body_, "-bg", surface);
    tk::call("pack", body_, "-fill", "both", "-expand", 1, "-padx", padding, "-pady", padding);
}

}  // namespace tralvo::presentation

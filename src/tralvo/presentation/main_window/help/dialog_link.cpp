/*
 * Makes the link in two steps: the shared label builder sets text, colours and underline, then a
 * configure call sets the cursor. The label comes back unpacked, so it stays invisible until the
 * caller packs it.
 */
#include "tralvo/presentation/main_window/help/dialog_link.hpp"

#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/tk/call.hpp"

namespace tralvo::presentation {

std::string dialog_link(const std::string& parent, const std::string& text, const Palette& colors,
                        int size) {
    const std::string link = label(parent, {.text = text,
                                            .bg = colors.bg,
                                            .fg = colors.primary,
                                            .size = size,
                                            .font_style = FontStyle::Underline});
    tk::call(link, "configure", "-cursor", "hand2");
    return link;
}

}  // namespace tralvo::presentation

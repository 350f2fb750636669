#include "tralvo/presentation/main_window/help/support_button.hpp"

#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/main_window/external_links.hpp"

namespace tralvo::presentation {

std::shared_ptr<IconButton> support_button(const std::string& parent, const DialogHost& host) {
    // The command holds its own opener: it needs nothing of the dialog.
    return tk::create<IconButton>(
        parent, host.theme, [open = host.open] { open_support(open); },
        IconButtonOptions{.glyph = glyph("heart", host.root),
                          .text = "Buka Halaman Dukungan",
                          .kind = ButtonKind::Primary});
}

}  // namespace tralvo::presentation

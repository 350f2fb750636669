/*
 * Edits a button in place: the caption goes through the button's own set_text, while the glyph is
 * first looked up in the icon font and then written straight to the glyph label.
 */
#include "tralvo/presentation/main_window/button_edits.hpp"

#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/call.hpp"

namespace tralvo::presentation {

void set_button_text(IconButton& tombol, const std::string& teks) {
    tombol.set_text(teks);
}

void set_button_glyph(IconButton& tombol, std::string_view nama) {
    const std::optional<std::string>& label = tombol.glyph_label();
    if (!label) return;
    const std::string character = glyph(nama, tombol.path());
    if (!character.empty()) set_text(*label, character);
}

}  // namespace tralvo::presentation

#pragma once

// Changing a built IconButton in place, as the update dialog's download
// button does while a download runs and after it ends. The button keeps its
// kind, colours, command and hover behaviour.
//
//   set_button_text(*download, "Mengunduh...");
//   set_button_glyph(*download, "open");

#include <string>
#include <string_view>

#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {

// The caption becomes `teks`; a button built without one is left alone.
void set_button_text(IconButton& tombol, const std::string& teks);

// The glyph becomes the icon-font character of `nama`. A button built
// without a glyph is left alone, and so is the old glyph when `nama` has no
// character.
void set_button_glyph(IconButton& tombol, std::string_view nama);

}  // namespace tralvo::presentation

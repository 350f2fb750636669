#pragma once

// Small pictures drawn as one character of an icon font: which font to use,
// and the character of each glyph name.
//
//   IconButton(..., {.glyph = glyph("save", path()), .text = "Simpan"});
//   call("label", p, "-text", glyph("search", p), "-font", tk::Font{*icon_font(p), 11});
//
// The fonts are tried in the platform's order (the Windows icon fonts, then a
// text font that has suitable symbols); the first one installed is kept for
// the rest of the process. With none installed every glyph is "".

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tralvo/platform/icon_glyphs.hpp"

namespace tralvo::presentation {

// The glyph names and their characters in the Windows icon fonts.
inline constexpr std::span<const platform::GlyphEntry> GLYPHS = platform::kSegoeIconGlyphs;

// The family of the icon font to use, or none when no icon font is
// installed. Tk is asked for the font families of `widget`'s display only
// on the first call that finishes; a Tk error there counts as no font.
std::optional<std::string> icon_font(const std::string& widget);

// The character of glyph `name` in the icon font, or "" when there is no
// icon font or no such glyph.
std::string glyph(std::string_view name, const std::string& widget);

// For tests: while one exists, the icon font is chosen from the families
// that `families` returns instead of Tk's list, and the choice made before
// it (and the one made while it lived) is forgotten.
class IconFontFamiliesOverride {
  public:
    using Families = std::function<std::vector<std::string>(const std::string& widget)>;

    explicit IconFontFamiliesOverride(Families families);
    ~IconFontFamiliesOverride();
    IconFontFamiliesOverride(const IconFontFamiliesOverride&) = delete;
    IconFontFamiliesOverride& operator=(const IconFontFamiliesOverride&) = delete;
};

}  // namespace tralvo::presentation

#pragma once

// UTF-8 text as runs of the standard fonts. Σ (U+03A3) and − (U+2212) are not
// in WinAnsi, so they are drawn from Symbol, where text extraction still reads
// them as those characters; any other character the fonts lack becomes "?".

#include <string>
#include <string_view>
#include <vector>

#include "tralvo/infrastructure/pdf/font.hpp"

namespace tralvo::infrastructure::pdf {

// One character in the font and byte that draw it.
struct Glyph {
    Font font = Font::helvetica;
    unsigned char code = '?';
};

// How `c` is drawn in the text font `font` (not Symbol). A character neither
// font has gives "?" in `font` and a DEBUG log line.
Glyph encode_glyph(char32_t c, Font font);

// Appends `glyph` to the last run when font and size agree, else starts a run.
void append_glyph(std::vector<TextRun>& runs, Glyph glyph, double size);

// `text` in the text font `font` at `size`; ill-formed UTF-8 shows as "?".
// Throws std::invalid_argument when `font` is Symbol.
std::vector<TextRun> encode_text(std::string_view text, Font font, double size);

// The characters that `runs` show, as UTF-8.
std::string decode_runs(const std::vector<TextRun>& runs);

}  // namespace tralvo::infrastructure::pdf

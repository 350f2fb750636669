#pragma once

// The standard PDF fonts the engine writes with, and a run of text in one of
// them.

#include <string>
#include <string_view>

namespace tralvo::infrastructure::pdf {

// Helvetica, Helvetica-Bold and Times-Roman are written in WinAnsi
// (CP1252); Symbol in its own encoding. None is embedded.
enum class Font { helvetica, helvetica_bold, times_roman, symbol };

inline constexpr int kFontCount = 4;

// The font's PostScript name: "Helvetica", "Helvetica-Bold", "Times-Roman",
// "Symbol".
std::string_view font_name(Font font) noexcept;

// Bytes in the font's encoding, drawn at one size (in points).
struct TextRun {
    Font font = Font::helvetica;
    double size = 10.0;
    std::string bytes;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace tralvo::infrastructure::pdf

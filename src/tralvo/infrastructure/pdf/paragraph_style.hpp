#pragma once

// How a paragraph is set. A default style is plain body text: Helvetica
// 10 pt on a 12 pt leading, black, left-aligned, no space around it.

#include <string>

#include "tralvo/infrastructure/pdf/color.hpp"
#include "tralvo/infrastructure/pdf/font.hpp"

namespace tralvo::infrastructure::pdf {

enum class Alignment { left, centre, right };

struct ParagraphStyle {
    std::string name = "Normal";
    Font font = Font::helvetica;  // a text font, not Symbol
    double font_size = 10.0;
    double leading = 12.0;  // baseline to baseline
    Color text_color = kBlack;
    double space_before = 0.0;
    double space_after = 0.0;
    Alignment alignment = Alignment::left;
};

}  // namespace tralvo::infrastructure::pdf

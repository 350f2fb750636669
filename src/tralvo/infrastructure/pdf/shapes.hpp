#pragma once

// The shapes of vector drawings, also what the recording canvas keeps.

#include <cstdint>
#include <string>
#include <vector>

#include "tralvo/infrastructure/pdf/anchored_text.hpp"
#include "tralvo/infrastructure/pdf/color.hpp"

namespace tralvo::infrastructure::pdf {

// A rectangle filled without an outline.
struct Rect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    Color fill;
};

struct Line {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    Color stroke = kBlack;
    double width = 1.0;
    std::vector<std::uint16_t> dash;  // drawn, left out, ...; empty for solid
};

struct Circle {
    double cx = 0.0;
    double cy = 0.0;
    double radius = 0.0;
    Color fill;
    Color stroke;
    double stroke_width = 1.0;
};

// One line of text on the baseline `y`; a drawing's default font is
// Times-Roman 10.
struct String {
    double x = 0.0;
    double y = 0.0;
    std::string text;
    Font font = Font::times_roman;
    double size = 10.0;
    Color fill = kBlack;
    TextAnchor anchor = TextAnchor::start;
};

}  // namespace tralvo::infrastructure::pdf

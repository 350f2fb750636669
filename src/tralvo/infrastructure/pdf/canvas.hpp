#pragma once

// The drawing surface that layout paints on. Coordinates are points with the
// origin at the page's bottom-left corner. Each page starts in the PDF's
// default graphics state: black fill and stroke, line width 1, solid lines.

#include <cstdint>
#include <span>
#include <vector>

#include "tralvo/infrastructure/pdf/color.hpp"
#include "tralvo/infrastructure/pdf/font.hpp"

namespace tralvo::infrastructure::pdf {

// The settings of the graphics state that the canvas calls change, at the
// PDF's defaults.
struct GraphicsState {
    Color fill = kBlack;
    Color stroke = kBlack;
    double line_width = 1.0;
    std::vector<std::uint16_t> dash;  // empty: solid
};

class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual void page_begin(double width, double height) = 0;
    virtual void page_end() = 0;

    // Saves and restores the graphics state (colours, line width, dash).
    virtual void save_state() = 0;
    virtual void restore_state() = 0;

    virtual void fill_rgb(Color color) = 0;
    virtual void stroke_rgb(Color color) = 0;
    virtual void line_width(double width) = 0;
    // Lengths drawn and left out, in turn; empty for a solid line.
    virtual void dash(std::span<const std::uint16_t> pattern) = 0;

    // A rectangle filled in the fill colour, without an outline.
    virtual void rect_fill(double x, double y, double width, double height) = 0;
    // A straight line in the stroke colour, width and dash.
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    // A circle filled in the fill colour and outlined in the stroke colour.
    virtual void circle_fill_stroke(double x, double y, double radius) = 0;
    // The runs one after another, the first starting at (x, y) on the
    // baseline, in the fill colour.
    virtual void text(double x, double y, const std::vector<TextRun>& runs) = 0;
};

}  // namespace tralvo::infrastructure::pdf

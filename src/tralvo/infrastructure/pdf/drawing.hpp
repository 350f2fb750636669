#pragma once

// A vector drawing placed in the flow or in a table cell: a box of its own
// size whose shapes are given from its bottom-left corner, y upwards, and
// painted in the order they were added.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "tralvo/infrastructure/pdf/anchored_text.hpp"
#include "tralvo/infrastructure/pdf/canvas.hpp"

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

using Shape = std::variant<Rect, Line, Circle, String>;

class Drawing {
  public:
    Drawing(double width, double height) : width_(width), height_(height) {}

    double width() const noexcept { return width_; }
    double height() const noexcept { return height_; }
    const std::vector<Shape>& shapes() const noexcept { return shapes_; }

    void add(Shape shape) { shapes_.push_back(std::move(shape)); }

    // Paints the shapes with the drawing's bottom-left corner at (x, y),
    // inside a saved graphics state.
    void draw(Canvas& canvas, double x, double y) const;

  private:
    double width_;
    double height_;
    std::vector<Shape> shapes_;
};

}  // namespace tralvo::infrastructure::pdf

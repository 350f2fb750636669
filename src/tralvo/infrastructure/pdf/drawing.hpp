#pragma once

// A vector drawing placed in the flow or in a table cell: a box of its own
// size whose shapes are given from its bottom-left corner, y upwards, and
// painted in the order they were added.

#include <variant>
#include <vector>

#include "tralvo/infrastructure/pdf/canvas.hpp"
#include "tralvo/infrastructure/pdf/shapes.hpp"

namespace tralvo::infrastructure::pdf {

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

/*
 * Paints shapes in order by visiting each variant with one painter, which adds the drawing's
 * origin to the shape's own coordinates. Each overload first sets the canvas state its shape uses,
 * so nothing depends on what an earlier shape left. Saving and restoring around the loop keeps
 * these settings from reaching the caller's later drawing.
 */
#include "tralvo/infrastructure/pdf/drawing.hpp"

namespace tralvo::infrastructure::pdf {
namespace {

struct ShapePainter {
    Canvas& canvas;
    double x;
    double y;

    void operator()(const Rect& r) const {
        canvas.fill_rgb(r.fill);
        // With the origin at x = 100, a rectangle at 5 starts at 105.
        canvas.rect_fill(x + r.x, y + r.y, r.width, r.height);
    }
    void operator()(const Line& l) const {
        canvas.stroke_rgb(l.stroke);
        canvas.line_width(l.width);
        canvas.dash(l.dash);
        canvas.line(x + l.x1, y + l.y1, x + l.x2, y + l.y2);
    }
    void operator()(const Circle& c) const {
        canvas.fill_rgb(c.fill);
        canvas.stroke_rgb(c.stroke);
        canvas.line_width(c.stroke_width);
        canvas.dash({});  // solid, whatever dash a line before it left set
        canvas.circle_fill_stroke(x + c.cx, y + c.cy, c.radius);
    }
    void operator()(const String& s) const {
        canvas.fill_rgb(s.fill);
        draw_string(canvas, x + s.x, y + s.y, s.text, s.font, s.size, s.anchor);
    }
};

}  // namespace

void Drawing::draw(Canvas& canvas, double x, double y) const {
    canvas.save_state();
    const ShapePainter painter{canvas, x, y};
    for (const Shape& shape : shapes_)
        std::visit(painter, shape);
    canvas.restore_state();
}

}  // namespace tralvo::infrastructure::pdf

#pragma once

// The quadrant map of the matrix page as plain data: for a canvas size, the
// project's point and the palette, the canvas items to draw, bottom first.
// draw_canvas_items() hands them to a Tk canvas.
//
//   tk::call(canvas, "delete", "all");
//   draw_canvas_items(canvas, quadrant_map({w, h}, point, theme.colors(),
//                                          tk_text_measure(canvas)));
//
// The map is the largest square that fits the canvas, centred in it, and is
// never drawn with a side below MIN_CANVAS_SIZE. Its four cells follow
// determine_quadrant: strengths (X >= 0) to the right, opportunities
// (Y >= 0) at the top, so SO is top right, ST bottom right, WO top left and
// WT bottom left. The point is scaled so that the larger of |X| and |Y|,
// once at least 0.5, lands at 0.86 / 1.2 of the half side from the centre.
// The dot's label stands 18 pixels above the dot, or as far below it where
// above it would cover one of the four axis labels.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tralvo/presentation/builders/layout.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/font.hpp"

namespace tralvo::presentation {

// The requested width and height of the map canvas, and the least side of
// the square that is drawn, in pixels.
inline constexpr int MIN_CANVAS_SIZE = 220;

struct CanvasSize {
    int width;
    int height;
};

// Where the project stands: X = ΣS − ΣW, Y = ΣO − ΣT, and the text beside
// the dot (the quadrant's label).
struct QuadrantPoint {
    double x;
    double y;
    std::string label;
};

enum class CanvasShape { Rectangle, Line, Text, Oval };

// One canvas item with the options it is created with. Coordinates are
// canvas pixels, y growing downwards.
struct CanvasItem {
    CanvasShape shape;
    std::vector<double> coords;            // x1 y1 x2 y2; x y for a text
    std::string fill{};                    // "" for none
    std::optional<std::string> outline{};  // rectangles and ovals; "" for none
    int width = 1;                         // of the line or the outline
    std::vector<int> dash{};               // lines; none when empty
    std::string text{};                    // texts
    std::optional<tk::Font> font{};        // texts
    std::optional<Anchor> anchor{};        // texts; Tk's centre when none
};

// How large a text is drawn in a font: its width and its line height, in
// pixels.
struct TextExtent {
    double width;
    double height;
};
using TextMeasure = std::function<TextExtent(const std::string& text, const tk::Font& font)>;

// Measures with the fonts of `window`'s display.
TextMeasure tk_text_measure(const std::string& window);

// The thirteen items of the map in drawing order: the cells SO, ST, WO, WT,
// the frame, the vertical and the horizontal axis, the labels O (top),
// T (bottom), W (left) and S (right), the dot and its label. None when
// there is no point or the canvas is smaller than MIN_CANVAS_SIZE either
// way. Reads `colors` for the frame (border), the axes (text) and the cells
// (the cell colours, the same in every theme); the white labels and the
// dark dot keep their colours in every theme. The dot's label is dark like the dot, but white where
// it stands on the WT cell, whose dark purple hides dark type. `measure` gives the sizes of the
// texts, so that the dot's label can keep clear of the axis labels.
std::vector<CanvasItem> quadrant_map(CanvasSize size, const std::optional<QuadrantPoint>& point,
                                     const Palette& colors, const TextMeasure& measure);

// Creates the items on `canvas`, in order.
void draw_canvas_items(const std::string& canvas, const std::vector<CanvasItem>& items);

}  // namespace tralvo::presentation

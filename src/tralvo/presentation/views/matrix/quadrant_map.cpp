/*
 * Computes the quadrant map as a list of canvas items and, in a separate step, creates those items
 * on a Tk canvas. quadrant_map() makes no Tk call of its own: text sizes come through the measure
 * function it is given, which tk_text_measure() supplies for a real window. The order of the list
 * matters twice, since later items cover earlier ones and the axis labels are found by their place
 * at its end.
 */
#include "tralvo/presentation/views/matrix/quadrant_map.hpp"

#include <algorithm>
#include <cmath>

#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/views/matrix/matrix_cells.hpp"

namespace tralvo::presentation {
namespace {

constexpr const char* kWhite = "#ffffff";
constexpr const char* kDot = "#111827";
constexpr double kReach = 0.86;      // of the half side, for the point at the scale
constexpr double kHeadroom = 1.2;    // the scale over the larger coordinate
constexpr double kLeastScale = 0.5;  // smaller coordinates land nearer the centre
constexpr double kDotRadius = 7;
constexpr double kLabelRise = 18;
constexpr double kLabelInset = 8;
// The least space between the dot's label and an axis label.
constexpr double kLabelGap = 2;

// A text's box on the canvas.
struct Box {
    double left, top, right, bottom;

    // Both boxes overlap, or lie closer than the gap, in both directions at once. The comparisons
    // are strict, so boxes exactly 2 pixels apart are not near.
    bool near(const Box& other) const noexcept {
        return left < other.right + kLabelGap && other.left < right + kLabelGap &&
               top < other.bottom + kLabelGap && other.top < bottom + kLabelGap;
    }
};

// Expects a text item with both coordinates and a font, since the font is dereferenced unchecked.
// The anchor names the point of the text that sits on the coordinates: at x = 100 and a width of
// 40, a west anchor spans 100 to 140, an east anchor 60 to 100 and a centred one 80 to 120. The
// height is that of one line.
Box text_box(const CanvasItem& text, const TextMeasure& measure) {
    const auto [width, height] = measure(text.text, *text.font);
    const double x = text.coords[0];
    const double y = text.coords[1];
    const Anchor a = text.anchor.value_or(Anchor::Center);
    const bool west = a == Anchor::NW || a == Anchor::W || a == Anchor::SW;
    const bool east = a == Anchor::NE || a == Anchor::E || a == Anchor::SE;
    const bool north = a == Anchor::NW || a == Anchor::N || a == Anchor::NE;
    const bool south = a == Anchor::SW || a == Anchor::S || a == Anchor::SE;
    const double left = west ? x : east ? x - width : x - width / 2;
    const double top = north ? y : south ? y - height : y - height / 2;
    return {left, top, left + width, top + height};
}

const char* shape_name(CanvasShape shape) noexcept {
    switch (shape) {
        case CanvasShape::Line:
            return "line";
        case CanvasShape::Text:
            return "text";
        case CanvasShape::Oval:
            return "oval";
        case CanvasShape::Rectangle:
            break;
    }
    return "rectangle";
}

CanvasItem axis_label(const char* text, double x, double y, Anchor anchor) {
    return {.shape = CanvasShape::Text,
            .coords = {x, y},
            .fill = kWhite,
            .text = text,
            .font = ui_font(8, FontStyle::Bold),
            .anchor = anchor};
}

}  // namespace

TextMeasure tk_text_measure(const std::string& window) {
    // The function keeps its own copy of the window path, so it may outlive the argument; the
    // window itself must still exist at each call, as Tk looks up its display.
    return [window](const std::string& text, const tk::Font& font) {
        return TextExtent{
            .width = tk::call("font", "measure", font, "-displayof", window, text).to_double(),
            .height =
                tk::call("font", "metrics", font, "-displayof", window, "-linespace").to_double()};
    };
}

std::vector<CanvasItem> quadrant_map(CanvasSize size, const std::optional<QuadrantPoint>& point,
                                     const Palette& colors, const TextMeasure& measure) {
    if (!point) return {};
    // Sizes become doubles before any halving, so a canvas of 301 by 220 gets a left margin of
    // 40.5 instead of a truncated 40.
    const double w = size.width;
    const double h = size.height;
    const double side = std::min(w, h);
    if (side < MIN_CANVAS_SIZE) return {};
    const double left = (w - side) / 2;
    const double top = (h - side) / 2;
    const double half = side / 2;
    const double cx = left + half;
    const double cy = top + half;

    const auto cell = [&](StrategyCell code, double x1, double y1, double x2, double y2) {
        // The empty outline has to be given explicitly, because Tk draws a black one around a
        // rectangle by default.
        return CanvasItem{.shape = CanvasShape::Rectangle,
                          .coords = {x1, y1, x2, y2},
                          .fill = cell_color(colors, code),
                          .outline = ""};
    };
    const auto axis = [&](double x1, double y1, double x2, double y2) {
        return CanvasItem{.shape = CanvasShape::Line,
                          .coords = {x1, y1, x2, y2},
                          .fill = colors.text,
                          .dash = {4, 4}};
    };
    // Bottom to top: the frame follows the cells and has no fill, so they show through it, and the
    // axes and their labels lie above both. New items must not go after the four axis labels,
    // which the loop below takes from the end.
    std::vector<CanvasItem> items{
        cell(StrategyCell::SO, left + half, top, left + side, top + half),
        cell(StrategyCell::ST, left + half, top + half, left + side, top + side),
        cell(StrategyCell::WO, left, top, left + half, top + half),
        cell(StrategyCell::WT, left, top + half, left + half, top + side),
        {.shape = CanvasShape::Rectangle,
         .coords = {left, top, left + side, top + side},
         .outline = colors.border},
        axis(cx, top, cx, top + side),
        axis(left, cy, left + side, cy),
        axis_label("Peluang (O) \u2191", cx, top + kLabelInset, Anchor::N),
        axis_label("Ancaman (T) \u2193", cx, top + side - kLabelInset, Anchor::S),
        axis_label("\u2190 Kelemahan (W)", left + kLabelInset, cy - kLabelInset, Anchor::SW),
        axis_label("Kekuatan (S) \u2192", left + side - kLabelInset, cy - kLabelInset, Anchor::SE),
    };
    std::vector<Box> axis_labels;
    // This has to run before the dot is appended, while the last four items are still the axis
    // labels.
    for (auto label = items.end() - 4; label != items.end(); ++label)
        axis_labels.push_back(text_box(*label, measure));

    // The lower bound also prevents a division by zero for a point at 0, 0. With X = 0.667 and Y =
    // 0.583 the scale is 0.8004; on a square of side 220 the dot then lies about 78.8 pixels right
    // of the centre and 68.9 above it. X = 0.1 and Y = 0 use the scale 0.6 and move it only about
    // 15.8 to the right.
    const double scale =
        std::max({std::abs(point->x), std::abs(point->y), kLeastScale}) * kHeadroom;
    const double px = cx + (point->x / scale) * (half * kReach);
    // Subtracted, because canvas y grows downwards while a positive Y belongs at the top.
    const double py = cy - (point->y / scale) * (half * kReach);
    items.push_back({.shape = CanvasShape::Oval,
                     .coords = {px - kDotRadius, py - kDotRadius, px + kDotRadius, py + kDotRadius},
                     .fill = kDot,
                     .outline = kWhite,
                     .width = 2});

    // Above the dot, unless that covers an axis label and below does not.
    CanvasItem label{.shape = CanvasShape::Text,
                     .coords = {px, py - kLabelRise},
                     .text = point->label,
                     .font = ui_font(9, FontStyle::Bold)};
    const auto covers_axis_label = [&](const CanvasItem& text) {
        const Box box = text_box(text, measure);
        return std::any_of(axis_labels.begin(), axis_labels.end(),
                           [&](const Box& other) { return box.near(other); });
    };
    // On a square of side 220, X = 0 and Y = 1 put the dot 31.2 pixels below the top edge and its
    // label at 13.2, over the top axis label, so the label moves down to 49.2. Where both places
    // collide, the one above is kept.
    if (covers_axis_label(label)) {
        CanvasItem below = label;
        below.coords[1] = py + kLabelRise;
        if (!covers_axis_label(below)) label = below;
    }
    // Dark type, except on the dark purple of WT (bottom left), where it is
    // hard to read.
    label.fill = px < cx && label.coords[1] > cy ? kWhite : kDot;
    items.push_back(std::move(label));
    return items;
}

void draw_canvas_items(const std::string& canvas, const std::vector<CanvasItem>& items) {
    for (const CanvasItem& item : items) {
        // Each word is an object of its own, so a label containing blanks stays one argument and
        // needs no quoting.
        std::vector<tk::Obj> words{canvas, "create", shape_name(item.shape)};
        for (const double coordinate : item.coords)
            words.emplace_back(coordinate);
        // Given for each shape; an empty fill leaves the inside transparent, as the frame needs.
        words.insert(words.end(), {"-fill", item.fill});
        // For a text item Tk reads -width as the line length at which to wrap, so the item's
        // default of 1 would break a label after almost every character. It is therefore left out
        // here.
        if (item.shape == CanvasShape::Text) {
            words.insert(words.end(), {"-text", item.text});
            if (item.font) words.insert(words.end(), {"-font", *item.font});
            if (item.anchor) words.insert(words.end(), {"-anchor", tk_name(*item.anchor)});
        } else {
            words.insert(words.end(), {"-width", item.width});
            // Tk lines have no such option and would fail on it, so it is passed only where the
            // item sets one, and an empty string still counts as set.
            if (item.outline) words.insert(words.end(), {"-outline", *item.outline});
            if (!item.dash.empty()) words.insert(words.end(), {"-dash", tk::List::of(item.dash)});
        }
        tk::call_words(words);
    }
}

}  // namespace tralvo::presentation

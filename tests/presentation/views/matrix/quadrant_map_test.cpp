// The quadrant map: where the square sits in canvases of every shape, where
// the point lands, the thirteen items in their order, the dot's label kept
// clear of the axis labels, and the same items read back from a real
// canvas.

#include "tralvo/presentation/views/matrix/quadrant_map.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

constexpr double kEps = 1e-9;
const Palette& light() {
    return palette(ThemeMode::Light);
}
const QuadrantPoint kOrigin{0, 0, "Agresif (SO)"};

// Every text a point: no label comes near another, so the dot's label
// stands where the map puts it first, above the dot.
TextExtent no_size(const std::string&, const tk::Font&) {
    return {0, 0};
}
// Seven pixels a byte and a line of fourteen: about the bold UI font.
TextExtent fixed_size(const std::string& text, const tk::Font&) {
    return {7.0 * static_cast<double>(text.size()), 14};
}

enum Item { SO, ST, WO, WT, FRAME, V_AXIS, H_AXIS, O_LABEL, T_LABEL, W_LABEL, S_LABEL, DOT, TEXT };

// The dot's centre.
std::pair<double, double> dot(const std::vector<CanvasItem>& items) {
    const std::vector<double>& c = items.at(DOT).coords;
    return {(c[0] + c[2]) / 2, (c[1] + c[3]) / 2};
}

TEST(QuadrantMap, NothingWithoutAPointOrBelowTheLeastSide) {
    EXPECT_TRUE(quadrant_map({400, 400}, std::nullopt, light(), no_size).empty());
    for (const CanvasSize size : {CanvasSize{219, 219}, CanvasSize{219, 400}, CanvasSize{400, 219},
                                  CanvasSize{1, 1}, CanvasSize{0, 0}})
        EXPECT_TRUE(quadrant_map(size, kOrigin, light(), no_size).empty())
            << size.width << "x" << size.height;
    EXPECT_EQ(quadrant_map({220, 220}, kOrigin, light(), no_size).size(), 13u);
}

TEST(QuadrantMap, TheSquareIsCentredInTheCanvas) {
    struct Case {
        CanvasSize size;
        double left, top, side;
    };
    for (const Case& c : std::vector<Case>{{{220, 220}, 0, 0, 220},
                                           {{300, 220}, 40, 0, 220},
                                           {{301, 220}, 40.5, 0, 220},
                                           {{220, 301}, 0, 40.5, 220},
                                           {{500, 400}, 50, 0, 400}}) {
        SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height));
        const auto items = quadrant_map(c.size, kOrigin, light(), no_size);
        ASSERT_EQ(items.size(), 13u);
        const double l = c.left, t = c.top, s = c.side, h = c.side / 2;
        EXPECT_EQ(items[FRAME].coords, (std::vector<double>{l, t, l + s, t + s}));
        EXPECT_EQ(items[SO].coords, (std::vector<double>{l + h, t, l + s, t + h}));
        EXPECT_EQ(items[ST].coords, (std::vector<double>{l + h, t + h, l + s, t + s}));
        EXPECT_EQ(items[WO].coords, (std::vector<double>{l, t, l + h, t + h}));
        EXPECT_EQ(items[WT].coords, (std::vector<double>{l, t + h, l + h, t + s}));
        EXPECT_EQ(items[V_AXIS].coords, (std::vector<double>{l + h, t, l + h, t + s}));
        EXPECT_EQ(items[H_AXIS].coords, (std::vector<double>{l, t + h, l + s, t + h}));
        EXPECT_EQ(items[O_LABEL].coords, (std::vector<double>{l + h, t + 8}));
        EXPECT_EQ(items[T_LABEL].coords, (std::vector<double>{l + h, t + s - 8}));
        EXPECT_EQ(items[W_LABEL].coords, (std::vector<double>{l + 8, t + h - 8}));
        EXPECT_EQ(items[S_LABEL].coords, (std::vector<double>{l + s - 8, t + h - 8}));
    }
}

TEST(QuadrantMap, ThePointLandsScaledFromTheCentreWithYUp) {
    // A 300 x 220 canvas: centre (150, 110), half side 110, reach 94.6.
    struct Case {
        double x, y;
        double dx, dy;  // the dot's centre from the map's centre, y down
    };
    const double reach = 110 * 0.86;
    for (const Case& c : std::vector<Case>{
             {0, 0, 0, 0},
             {1.0, -0.2, 78.8333333, 15.7666667},
             {0.5, 0.5, 78.8333333, -78.8333333},
             {3, 3, 78.8333333, -78.8333333},
             {0.25, 0.25, 39.4166667, -39.4166667},
             {-0.25, 0.1, -0.25 / 0.6 * reach, -0.1 / 0.6 * reach},
             {4, 0.1, 78.8333333, -0.1 / 4.8 * reach},
             {-2, -8, -2 / 9.6 * reach, 8 / 9.6 * reach},
         }) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const auto items = quadrant_map({300, 220}, QuadrantPoint{c.x, c.y, "L"}, light(), no_size);
        const auto [px, py] = dot(items);
        EXPECT_NEAR(px - 150, c.dx, 1e-6);
        EXPECT_NEAR(py - 110, c.dy, 1e-6);
        EXPECT_NEAR(items[DOT].coords[2] - items[DOT].coords[0], 14, kEps);
        EXPECT_NEAR(items[DOT].coords[3] - items[DOT].coords[1], 14, kEps);
        ASSERT_EQ(items[TEXT].coords.size(), 2u);
        EXPECT_NEAR(items[TEXT].coords[0], px, kEps);
        EXPECT_NEAR(items[TEXT].coords[1], py - 18, kEps);
    }
    // x = 4 lands at 0.717 of the half side to the right.
    EXPECT_NEAR(
        dot(quadrant_map({300, 220}, QuadrantPoint{4, 0.1, "L"}, light(), no_size)).first - 150,
        0.7167 * 110, 0.01);
}

TEST(QuadrantMap, TheItemsInOrderWithTheirLook) {
    for (const ThemeMode mode : THEME_MODES) {
        const Palette& c = palette(mode);
        const auto items =
            quadrant_map({300, 220}, QuadrantPoint{1, 1, "Agresif (SO)"}, c, no_size);
        ASSERT_EQ(items.size(), 13u);
        const std::vector<std::string> fills{"#10b981", "#f59e0b", "#3b82f6", "#86198f"};
        for (int i = SO; i <= WT; ++i) {
            EXPECT_EQ(items[i].shape, CanvasShape::Rectangle);
            EXPECT_EQ(items[i].fill, fills[i]) << "the cells keep their colours in every theme";
            EXPECT_EQ(items[i].outline, "");
        }
        EXPECT_EQ(items[FRAME].shape, CanvasShape::Rectangle);
        EXPECT_EQ(items[FRAME].fill, "");
        EXPECT_EQ(items[FRAME].outline, c.border);
        EXPECT_EQ(items[FRAME].width, 1);
        for (int i : {V_AXIS, H_AXIS}) {
            EXPECT_EQ(items[i].shape, CanvasShape::Line);
            EXPECT_EQ(items[i].fill, c.text);
            EXPECT_EQ(items[i].dash, (std::vector<int>{4, 4}));
        }
        const std::vector<std::pair<std::string, Anchor>> labels{
            {"Peluang (O) \u2191", Anchor::N},
            {"Ancaman (T) \u2193", Anchor::S},
            {"\u2190 Kelemahan (W)", Anchor::SW},
            {"Kekuatan (S) \u2192", Anchor::SE}};
        for (int i = O_LABEL; i <= S_LABEL; ++i) {
            const CanvasItem& item = items[i];
            EXPECT_EQ(item.shape, CanvasShape::Text);
            EXPECT_EQ(item.text, labels[i - O_LABEL].first);
            EXPECT_EQ(item.anchor, labels[i - O_LABEL].second);
            EXPECT_EQ(item.fill, "#ffffff");
            ASSERT_TRUE(item.font);
            EXPECT_EQ(item.font->family, FONT_UI);
            EXPECT_EQ(item.font->size, 8);
            EXPECT_EQ(item.font->style, "bold");
        }
        EXPECT_EQ(items[DOT].shape, CanvasShape::Oval);
        EXPECT_EQ(items[DOT].fill, "#111827");
        EXPECT_EQ(items[DOT].outline, "#ffffff");
        EXPECT_EQ(items[DOT].width, 2);
        EXPECT_EQ(items[TEXT].shape, CanvasShape::Text);
        EXPECT_EQ(items[TEXT].text, "Agresif (SO)");
        EXPECT_EQ(items[TEXT].fill, "#111827");
        EXPECT_FALSE(items[TEXT].anchor) << "centred";
        ASSERT_TRUE(items[TEXT].font);
        EXPECT_EQ(items[TEXT].font->size, 9);
        EXPECT_EQ(items[TEXT].font->style, "bold");
    }
}

// The dot's label is dark on the light cells and white on WT's dark purple,
// by the cell its centre stands on (18 pixels above the dot).
TEST(QuadrantMap, TheDotsLabelIsWhiteOnlyOnTheWtCell) {
    struct Case {
        double x, y;
        const char* fill;
    };
    // A 300 x 220 canvas: half side 110, the scale 0.6 below 0.5, so y =
    // -0.1 puts the dot 15.8 below the centre and its label just above it.
    for (const Case& c : std::vector<Case>{{1, 1, "#111827"},
                                           {1, -1, "#111827"},
                                           {-1, 1, "#111827"},
                                           {-1, -1, "#ffffff"},
                                           {-0.3, -0.1, "#111827"},
                                           {-0.3, -0.3, "#ffffff"},
                                           {0, -1, "#111827"}}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const auto items = quadrant_map({300, 220}, QuadrantPoint{c.x, c.y, "L"}, light(), no_size);
        ASSERT_EQ(items.size(), 13u);
        EXPECT_EQ(items[TEXT].fill, c.fill);
        EXPECT_EQ(items[DOT].fill, "#111827") << "the dot stays dark";
    }
    // Just above the axis at the left the label would cover "← Kelemahan
    // (W)"; below the dot it stands on WT, in white.
    const auto flipped =
        quadrant_map({300, 220}, QuadrantPoint{-1, 0.02, "L"}, light(), fixed_size);
    EXPECT_NEAR(flipped[TEXT].coords[1], dot(flipped).second + 18, kEps);
    EXPECT_EQ(flipped[TEXT].fill, "#ffffff");
}

using QuadrantCanvas = gui::GuiTest;

// Points near each of the four axis labels and away from them, drawn on a
// real canvas in the UI font: the dot's label never overlaps an axis label.
// Where the place 18 pixels above the dot covers none (a probe text there
// tells), the label stands there; elsewhere it stands as far below the dot.
TEST_F(QuadrantCanvas, TheDotsLabelNeverCoversAnAxisLabel) {
    struct Case {
        double x, y;
        bool covered_when_smallest;  // above the dot covers an axis label at 300 x 220
    };
    const std::vector<Case> cases{
        // On or near the horizontal axis, at "Kekuatan (S) →" and at
        // "← Kelemahan (W)": |y| below 7 % of |x| and a little beyond.
        {1, 0, true},
        {4, 0.1, true},
        {1, 0.05, true},
        {1, -0.05, true},
        {1, 0.1, true},
        {-1, 0, true},
        {-4, 0.2, true},
        {-1, -0.05, true},
        {-0.7, 0.04, true},
        // At "Peluang (O) ↑"; at "Ancaman (T) ↓", which a label above the
        // dot cannot reach.
        {0, 1, true},
        {0.05, 3, true},
        {-0.1, 1, true},
        {0, -1, false},
        {0.05, -3, false},
        // At the centre, between the two side labels.
        {0, 0, true},
        // Away from the axis labels.
        {1, -1, false},
        {-1, -1, false},
        {0.5, -0.3, false},
        {-0.3, 0.2, false},
        {0.6, 0.45, false},
    };
    const auto quadrant_label = [](double x, double y) {
        if (x >= 0) return y >= 0 ? "Agresif (SO)" : "Diversifikasi (ST)";
        return y >= 0 ? "Turn-around (WO)" : "Defensif (WT)";
    };
    const std::string area = gui::mapped_frame(".", 620, 620);
    for (const CanvasSize size :
         {CanvasSize{300, 220}, CanvasSize{460, 460}, CanvasSize{600, 380}}) {
        const std::string canvas = tk::new_path(area);
        tk::call("canvas", canvas, "-width", size.width, "-height", size.height,
                 "-highlightthickness", 0, "-bd", 0);
        tk::call("place", canvas, "-x", 0, "-y", 0);
        const auto box = [&](const std::string& item) {
            std::vector<int> b;
            for (const tk::Obj& v : tk::call(canvas, "bbox", item).elements())
                b.push_back(static_cast<int>(v.to_int()));
            return b;
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " at " +
                         std::to_string(c.x) + ", " + std::to_string(c.y));
            tk::call(canvas, "delete", "all");
            const std::string text = quadrant_label(c.x, c.y);
            const auto items =
                quadrant_map(size, QuadrantPoint{c.x, c.y, text}, light(), tk_text_measure(canvas));
            ASSERT_EQ(items.size(), 13u);
            draw_canvas_items(canvas, items);
            const std::vector<std::string> ids = tk::call(canvas, "find", "all").strings();
            std::vector<std::vector<int>> axis_labels;
            for (int axis = O_LABEL; axis <= S_LABEL; ++axis)
                axis_labels.push_back(box(ids.at(axis)));
            const auto covers = [&](const std::vector<int>& label) {
                for (const std::vector<int>& other : axis_labels)
                    if (label[0] < other[2] && other[0] < label[2] && label[1] < other[3] &&
                        other[1] < label[3])
                        return true;
                return false;
            };

            const auto [px, py] = dot(items);
            const std::string probe = tk::call(canvas, "create", "text", px, py - 18, "-text", text,
                                               "-font", tk::Font{FONT_UI, 9, "bold"})
                                          .str();
            const bool above_covers = covers(box(probe));
            if (size.width == 300) {
                EXPECT_EQ(above_covers, c.covered_when_smallest);
            }

            EXPECT_FALSE(covers(box(ids.at(TEXT)))) << "an axis label is covered";
            EXPECT_NEAR(items[TEXT].coords[0], px, kEps);
            EXPECT_NEAR(items[TEXT].coords[1], above_covers ? py + 18 : py - 18, kEps)
                << (above_covers ? "below the dot" : "where the map puts it, above the dot");
        }
        tk::call("destroy", canvas);
    }
}

TEST_F(QuadrantCanvas, TheItemsReadBackFromTheCanvasInOrder) {
    const std::string canvas = tk::new_path(gui::mapped_frame(".", 320, 240));
    tk::call("canvas", canvas, "-width", 301, "-height", 220, "-highlightthickness", 0, "-bd", 0);
    tk::call("pack", canvas);
    const auto items =
        quadrant_map({301, 220}, QuadrantPoint{1.0, -0.2, "Agresif (SO)"}, light(), no_size);
    draw_canvas_items(canvas, items);

    const std::vector<std::string> ids = tk::call(canvas, "find", "all").strings();
    ASSERT_EQ(ids.size(), 13u);
    const std::vector<std::string> types{
        "rectangle", "rectangle", "rectangle", "rectangle", "rectangle", "line", "line",
        "text",      "text",      "text",      "text",      "oval",      "text"};
    const auto option = [&](int i, const char* name) {
        return tk::call(canvas, "itemcget", ids[i], name).str();
    };
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tk::call(canvas, "type", ids[i]).str(), types[i]);
        const std::vector<tk::Obj> coords = tk::call(canvas, "coords", ids[i]).elements();
        ASSERT_EQ(coords.size(), items[i].coords.size());
        for (std::size_t k = 0; k < coords.size(); ++k)
            EXPECT_NEAR(coords[k].to_double(), items[i].coords[k], 1e-6);
        EXPECT_EQ(option(i, "-fill"), items[i].fill);
    }
    EXPECT_EQ(tk::call(canvas, "coords", ids[FRAME]).strings(),
              (std::vector<std::string>{"40.5", "0.0", "260.5", "220.0"}));
    EXPECT_EQ(option(SO, "-outline"), "");
    EXPECT_EQ(option(FRAME, "-outline"), light().border);
    EXPECT_EQ(option(V_AXIS, "-dash"), "4 4");
    EXPECT_EQ(option(H_AXIS, "-dash"), "4 4");
    EXPECT_EQ(option(W_LABEL, "-anchor"), "sw");
    EXPECT_EQ(option(W_LABEL, "-text"), "\u2190 Kelemahan (W)");
    EXPECT_EQ(tk::call("font", "actual", option(O_LABEL, "-font"), "-weight").str(), "bold");
    EXPECT_EQ(option(DOT, "-outline"), "#ffffff");
    EXPECT_EQ(option(DOT, "-width"), "2.0");
    EXPECT_EQ(option(TEXT, "-anchor"), "center");
    EXPECT_EQ(option(TEXT, "-text"), "Agresif (SO)");
    const auto [px, py] = dot(items);
    EXPECT_NEAR(px - 150.5, 78.83, 0.005);
    EXPECT_NEAR(py - 110, 15.77, 0.005);
}

}  // namespace
}  // namespace tralvo::presentation

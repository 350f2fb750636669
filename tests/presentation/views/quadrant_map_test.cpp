// The quadrant map: where the square sits in canvases of every shape, where
// the point lands, the thirteen items in their order, and the same items
// read back from a real canvas.

#include "tralvo/presentation/views/quadrant_map.hpp"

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

// Tolerance for coordinates the test derives from other computed coordinates. Expectations typed
// by hand to seven decimals need the wider 1e-6, because 78.8333333 is already about 3e-8 off.
constexpr double kEps = 1e-9;
const Palette& light() {
    return palette(ThemeMode::Light);
}
// The exact centre of the map. The geometry tests use it because the frame, cells, axes and edge
// labels they check are expected from the canvas size alone.
const QuadrantPoint kOrigin{0, 0, "Agresif (SO)"};

// The values are indexes into the vector quadrant_map returns, so they must follow its order,
// which is also the drawing order. SO must stay 0 and SO to WT must stay adjacent, since a loop
// below indexes its colour list with them. O_LABEL to S_LABEL must stay adjacent for the same
// reason.
enum Item { SO, ST, WO, WT, FRAME, V_AXIS, H_AXIS, O_LABEL, T_LABEL, W_LABEL, S_LABEL, DOT, TEXT };

// The dot's centre.
std::pair<double, double> dot(const std::vector<CanvasItem>& items) {
    // An oval is held as its bounding box x0, y0, x1, y1, so the centre is the mean of opposite
    // corners. at() throws on an empty map, where plain indexing would read past the end.
    const std::vector<double>& c = items.at(DOT).coords;
    return {(c[0] + c[2]) / 2, (c[1] + c[3]) / 2};
}

TEST(QuadrantMap, NothingWithoutAPointOrBelowTheLeastSide) {
    EXPECT_TRUE(quadrant_map({400, 400}, std::nullopt, light()).empty());
    // One short side is enough to drop the map: 219 x 400 yields nothing although its height would
    // do. 1 x 1 is the size Tk reports for a window it has not laid out yet.
    for (const CanvasSize size : {CanvasSize{219, 219}, CanvasSize{219, 400}, CanvasSize{400, 219},
                                  CanvasSize{1, 1}, CanvasSize{0, 0}})
        EXPECT_TRUE(quadrant_map(size, kOrigin, light()).empty())
            << size.width << "x" << size.height;
    // 220 is the smallest side that is drawn, so this and the 219 cases above pin the limit from
    // both sides.
    EXPECT_EQ(quadrant_map({220, 220}, kOrigin, light()).size(), 13u);
}

// The square's side is the shorter canvas dimension, and what is left of the longer one is split
// evenly. For 301 x 220 the side is 220 and the left margin (301 - 220) / 2 = 40.5, which is not
// rounded to a whole pixel.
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
        const auto items = quadrant_map(c.size, kOrigin, light());
        // Asserted rather than expected, because the lines below index the vector without a bounds
        // check.
        ASSERT_EQ(items.size(), 13u);
        const double l = c.left, t = c.top, s = c.side, h = c.side / 2;
        // Exact comparison of doubles is fine here: every value is a whole or half number, which a
        // double holds exactly.
        EXPECT_EQ(items[FRAME].coords, (std::vector<double>{l, t, l + s, t + s}));
        // Canvas y grows downwards, so a smaller y is higher up. Strengths are on the right and
        // opportunities at the top, which puts SO top right, ST bottom right, WO top left and WT
        // bottom left.
        EXPECT_EQ(items[SO].coords, (std::vector<double>{l + h, t, l + s, t + h}));
        EXPECT_EQ(items[ST].coords, (std::vector<double>{l + h, t + h, l + s, t + s}));
        EXPECT_EQ(items[WO].coords, (std::vector<double>{l, t, l + h, t + h}));
        EXPECT_EQ(items[WT].coords, (std::vector<double>{l, t + h, l + h, t + s}));
        EXPECT_EQ(items[V_AXIS].coords, (std::vector<double>{l + h, t, l + h, t + s}));
        EXPECT_EQ(items[H_AXIS].coords, (std::vector<double>{l, t + h, l + s, t + h}));
        // The edge labels stand 8 pixels inside the square. On 300 x 220 that gives O at (150, 8),
        // T at (150, 212), W at (48, 102) and S at (252, 102), the last two also 8 above the
        // horizontal axis.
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
    // The expected offsets follow from value / scale * reach, where the scale is 1.2 times the
    // larger of |x| and |y|, but at least 0.6. For (1.0, -0.2) the scale is 1.2, giving 78.83
    // right and 15.77 down. For (0.25, 0.25) the floor of 0.6 applies, giving 39.42 each way. So
    // (0.5, 0.5) and (3, 3) land on the same spot.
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
        const auto items = quadrant_map({300, 220}, QuadrantPoint{c.x, c.y, "L"}, light());
        const auto [px, py] = dot(items);
        EXPECT_NEAR(px - 150, c.dx, 1e-6);
        EXPECT_NEAR(py - 110, c.dy, 1e-6);
        // The dot is 14 pixels across at every position; only its centre moves with the point.
        EXPECT_NEAR(items[DOT].coords[2] - items[DOT].coords[0], 14, kEps);
        EXPECT_NEAR(items[DOT].coords[3] - items[DOT].coords[1], 14, kEps);
        ASSERT_EQ(items[TEXT].coords.size(), 2u);
        EXPECT_NEAR(items[TEXT].coords[0], px, kEps);
        // The label is centred 18 pixels above the dot's centre, which leaves 11 pixels from the
        // dot's upper edge to the middle of the text.
        EXPECT_NEAR(items[TEXT].coords[1], py - 18, kEps);
    }
    // x = 4 lands at 0.717 of the half side to the right.
    EXPECT_NEAR(dot(quadrant_map({300, 220}, QuadrantPoint{4, 0.1, "L"}, light())).first - 150,
                0.7167 * 110, 0.01);
}

TEST(QuadrantMap, TheItemsInOrderWithTheirLook) {
    for (const ThemeMode mode : THEME_MODES) {
        // Only the frame's outline and the axes are compared with the theme's palette. The other
        // colours are literals, so a change that takes them from the theme would fail here.
        const Palette& c = palette(mode);
        const auto items = quadrant_map({300, 220}, QuadrantPoint{1, 1, "Agresif (SO)"}, c);
        ASSERT_EQ(items.size(), 13u);
        // In the order of the first four Item values, so that fills[i] is the colour of cell i.
        const std::vector<std::string> fills{"#10b981", "#f59e0b", "#3b82f6", "#86198f"};
        for (int i = SO; i <= WT; ++i) {
            EXPECT_EQ(items[i].shape, CanvasShape::Rectangle);
            EXPECT_EQ(items[i].fill, fills[i]) << "the cells keep their colours in every theme";
            EXPECT_EQ(items[i].outline, "");
        }
        // The frame follows the cells so that its one pixel border is drawn over their edges and
        // not hidden by them.
        EXPECT_EQ(items[FRAME].shape, CanvasShape::Rectangle);
        EXPECT_EQ(items[FRAME].fill, "");
        EXPECT_EQ(items[FRAME].outline, c.border);
        EXPECT_EQ(items[FRAME].width, 1);
        for (int i : {V_AXIS, H_AXIS}) {
            EXPECT_EQ(items[i].shape, CanvasShape::Line);
            EXPECT_EQ(items[i].fill, c.text);
            EXPECT_EQ(items[i].dash, (std::vector<int>{4, 4}));
        }
        // Each anchor makes the text grow into the square from its point: N hangs it below the top
        // edge, S stands it on the bottom edge, SW runs it right from the left edge and SE runs it
        // left from the right edge.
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
            // The font is optional, so it has to be there before the lines below dereference it.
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
        // An item without an anchor is left to Tk's default for text, which the canvas test below
        // reads back as "center".
        EXPECT_FALSE(items[TEXT].anchor) << "centred";
        ASSERT_TRUE(items[TEXT].font);
        EXPECT_EQ(items[TEXT].font->size, 9);
        EXPECT_EQ(items[TEXT].font->style, "bold");
    }
}

// The dot's label is dark on the light cells and white on WT's dark purple,
// by the cell its centre stands on (18 pixels above the dot).
TEST(QuadrantMap, TheDotsLabelIsWhiteOnlyOnTheWtCell) {
    // The cell under the label decides, not the one under the dot. At y = -0.1 the dot is 15.8
    // below the centre and the label 2.2 above it, on WO, so dark. At y = -0.3 the dot is 47.3
    // below and the label still 29.3 below, on WT, so white. At x = 0 the label is on the axis,
    // which counts as the right side, so it stays dark.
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
        const auto items = quadrant_map({300, 220}, QuadrantPoint{c.x, c.y, "L"}, light());
        ASSERT_EQ(items.size(), 13u);
        EXPECT_EQ(items[TEXT].fill, c.fill);
        EXPECT_EQ(items[DOT].fill, "#111827") << "the dot stays dark";
    }
}

using QuadrantCanvas = gui::GuiTest;

TEST_F(QuadrantCanvas, TheItemsReadBackFromTheCanvasInOrder) {
    const std::string canvas = tk::new_path(gui::mapped_frame(".", 320, 240));
    // The height equals the square's side, so a border or highlight ring would cover the outermost
    // pixels of the map. Both are switched off.
    tk::call("canvas", canvas, "-width", 301, "-height", 220, "-highlightthickness", 0, "-bd", 0);
    tk::call("pack", canvas);
    // The width of 301 gives a left margin of 40.5, which shows that half pixels survive the trip
    // through Tk.
    const auto items = quadrant_map({301, 220}, QuadrantPoint{1.0, -0.2, "Agresif (SO)"}, light());
    draw_canvas_items(canvas, items);

    // Tk lists the items from the lowest to the topmost, so position i here is the item drawn as
    // number i, and the Item names can index the identities too.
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
    // Read as text this time: Tk keeps canvas coordinates as floating point numbers and prints
    // whole ones with a decimal, such as 220.0.
    EXPECT_EQ(tk::call(canvas, "coords", ids[FRAME]).strings(),
              (std::vector<std::string>{"40.5", "0.0", "260.5", "220.0"}));
    EXPECT_EQ(option(SO, "-outline"), "");
    EXPECT_EQ(option(FRAME, "-outline"), light().border);
    EXPECT_EQ(option(V_AXIS, "-dash"), "4 4");
    EXPECT_EQ(option(H_AXIS, "-dash"), "4 4");
    EXPECT_EQ(option(W_LABEL, "-anchor"), "sw");
    EXPECT_EQ(option(W_LABEL, "-text"), "\u2190 Kelemahan (W)");
    // The option returns the font's description, so Tk is asked which weight that description
    // resolves to.
    EXPECT_EQ(tk::call("font", "actual", option(O_LABEL, "-font"), "-weight").str(), "bold");
    EXPECT_EQ(option(DOT, "-outline"), "#ffffff");
    EXPECT_EQ(option(DOT, "-width"), "2.0");
    EXPECT_EQ(option(TEXT, "-anchor"), "center");
    EXPECT_EQ(option(TEXT, "-text"), "Agresif (SO)");
    const auto [px, py] = dot(items);
    // The centre is now (150.5, 110), half a pixel right of the 300 wide canvas, while the offsets
    // stay those of (1.0, -0.2) above, because the side is still 220.
    EXPECT_NEAR(px - 150.5, 78.83, 0.005);
    EXPECT_NEAR(py - 110, 15.77, 0.005);
}

}  // namespace
}  // namespace tralvo::presentation

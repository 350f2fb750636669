/*
 * Paints drawings onto a canvas and checks what arrives there: colours read from hex text, shapes
 * moved to the drawing's place, and the state left behind. Shapes are added in the drawing's own
 * coordinates; draw() adds the offset and turns them into canvas calls. RecordingCanvas keeps each
 * shape with the colours, width and dash in force, which suits checks of the result, while
 * MockCanvas sees the bare calls and suits checks of their order. The recorder needs an open page
 * and balanced save and restore calls, and throws otherwise.
 */
#include "tralvo/infrastructure/pdf/drawing.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/infrastructure/pdf/font_metrics.hpp"
#include "tralvo/infrastructure/pdf/text_runs.hpp"

#include "support/pdf/recorded.hpp"

namespace tralvo::infrastructure::pdf {
namespace {

const Color kText = hex_color("#1a1a2e");
const Color kDot = hex_color("#111827");

// Each pair of digits becomes a fraction of 255, and capital and small letters are read alike:
// "8F" equals 0x8f / 255.
TEST(ColorValues, HexDigitsOver255) {
    const Color c = hex_color("#86198F");
    EXPECT_DOUBLE_EQ(c.r, 0x86 / 255.0);
    EXPECT_DOUBLE_EQ(c.g, 0x19 / 255.0);
    EXPECT_DOUBLE_EQ(c.b, 0x8f / 255.0);
    EXPECT_EQ(hex_color("#ffffff"), kWhite);
    // In turn: no "#", five digits, seven digits, a letter that is no hex digit, and nothing at
    // all.
    for (const char* bad : {"86198f", "#86198", "#86198fa", "#8619g8", ""}) {
        EXPECT_THROW(hex_color(bad), std::invalid_argument) << bad;
    }
}

TEST(DrawingPaint, ShapesLandAtTheDrawingsPlaceInASavedState) {
    Drawing map(260.0, 260.0);
    map.add(Rect{130.0, 130.0, 130.0, 130.0, hex_color("#10b981")});
    map.add(String{195.0, 201.0, "SO", Font::helvetica_bold, 13.0, kWhite, TextAnchor::middle});
    map.add(String{195.0, 185.0, "Agresif", Font::times_roman, 8.0, kWhite, TextAnchor::middle});
    map.add(Line{0.0, 0.0, 0.0, 260.0, kWhite, 1.0, {}});
    map.add(Line{130.0, 0.0, 130.0, 260.0, kText, 0.7, {3, 3}});
    map.add(Circle{223.17, 211.52, 6.0, kDot, kWhite, 1.5});
    map.add(String{10.0, 20.0, "Posisi"});

    RecordingCanvas canvas;
    canvas.page_begin(595.276, 841.89);
    // Set before drawing so that the last line can show whether draw() puts the caller's width
    // back.
    canvas.line_width(2.0);
    map.draw(canvas, 167.64, 400.0);
    canvas.line(0.0, 0.0, 1.0, 1.0);  // after the drawing: the state from before it
    canvas.page_end();
    const RecordedPage& page = canvas.pages()[0];

    const auto rects = page.all<Rect>();
    ASSERT_EQ(rects.size(), 1u);
    // The offset is added to each coordinate: 130 + 167.64 across and 130 + 400 = 530 up. The size
    // is not scaled.
    EXPECT_DOUBLE_EQ(rects[0].x, 167.64 + 130.0);
    EXPECT_DOUBLE_EQ(rects[0].y, 530.0);
    EXPECT_EQ(rects[0].fill, hex_color("#10b981"));

    const auto texts = page.all<RecordedText>();
    ASSERT_EQ(texts.size(), 3u);
    // The first two strings are anchored in the middle, so x plus half the text width must give
    // the anchor at 167.64 + 195 = 362.64. The small tolerance allows for rounding when half the
    // width is subtracted and added again.
    for (const auto& t : std::vector<RecordedText>(texts.begin(), texts.begin() + 2)) {
        EXPECT_NEAR(t.x + t.width() / 2.0, 167.64 + 195.0, 1e-9) << t.text();
        EXPECT_EQ(t.fill, kWhite);
    }
    EXPECT_DOUBLE_EQ(texts[0].y, 601.0);
    EXPECT_EQ(texts[0].runs[0].font, Font::helvetica_bold);
    EXPECT_EQ(texts[1].runs[0].font, Font::times_roman);
    // A string with nothing set: Times-Roman 10, black, starting at its x.
    EXPECT_EQ(texts[2].runs, encode_text("Posisi", Font::times_roman, 10.0));
    EXPECT_DOUBLE_EQ(texts[2].x, 177.64);
    EXPECT_EQ(texts[2].fill, kBlack);

    const auto lines = page.all<Line>();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].dash.empty());
    EXPECT_EQ(lines[0].stroke, kWhite);
    EXPECT_DOUBLE_EQ(lines[0].y2, 660.0);
    EXPECT_EQ(lines[1].dash, (std::vector<std::uint16_t>{3, 3}));
    EXPECT_EQ(lines[1].width, 0.7);
    EXPECT_EQ(lines[1].stroke, kText);
    // The line painted after draw(): width 2 from before the drawing, black and solid, although
    // the drawing itself used other widths, colours and a dash.
    EXPECT_EQ(lines[2].width, 2.0);
    EXPECT_EQ(lines[2].stroke, kBlack);
    EXPECT_TRUE(lines[2].dash.empty());

    const auto circles = page.all<Circle>();
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_DOUBLE_EQ(circles[0].cx, 167.64 + 223.17);
    EXPECT_DOUBLE_EQ(circles[0].cy, 611.52);
    EXPECT_EQ(circles[0].radius, 6.0);
    EXPECT_EQ(circles[0].fill, kDot);
    EXPECT_EQ(circles[0].stroke, kWhite);
    EXPECT_EQ(circles[0].stroke_width, 1.5);
}

// Records no state; it lets a test state which canvas calls must come and in which order. Wrapped
// in NiceMock, it accepts calls to methods without an expectation, such as colours and widths, in
// silence.
class MockCanvas : public Canvas {
  public:
    MOCK_METHOD(void, page_begin, (double, double), (override));
    MOCK_METHOD(void, page_end, (), (override));
    MOCK_METHOD(void, save_state, (), (override));
    MOCK_METHOD(void, restore_state, (), (override));
    MOCK_METHOD(void, fill_rgb, (Color), (override));
    MOCK_METHOD(void, stroke_rgb, (Color), (override));
    MOCK_METHOD(void, line_width, (double), (override));
    MOCK_METHOD(void, dash, (std::span<const std::uint16_t>), (override));
    MOCK_METHOD(void, rect_fill, (double, double, double, double), (override));
    MOCK_METHOD(void, line, (double, double, double, double), (override));
    MOCK_METHOD(void, circle_fill_stroke, (double, double, double), (override));
    MOCK_METHOD(void, text, (double, double, const std::vector<TextRun>&), (override));
};

// Line and circle outline share the canvas's dash setting, so a circle after a dashed line would
// be dashed too unless draw() clears the pattern first.
TEST(DrawingPaint, CircleAfterADashedLineIsOutlinedSolid) {
    using ::testing::_;
    using ::testing::Truly;
    Drawing map(260.0, 260.0);
    map.add(Line{0.0, 130.0, 260.0, 130.0, kText, 0.7, {3, 3}});
    map.add(Circle{130.0, 130.0, 6.0, kDot, kWhite, 1.5});

    ::testing::NiceMock<MockCanvas> canvas;
    const auto solid = [](std::span<const std::uint16_t> p) { return p.empty(); };
    ::testing::InSequence order;
    // All four expectations belong to one sequence. As dash() has expectations, a dash() call that
    // fits none of them fails the test even under NiceMock, so it must come twice: with two
    // entries before the line and empty before the circle.
    EXPECT_CALL(canvas,
                dash(Truly([](std::span<const std::uint16_t> p) { return p.size() == 2; })));
    EXPECT_CALL(canvas, line(_, _, _, _));
    EXPECT_CALL(canvas, dash(Truly(solid)));
    EXPECT_CALL(canvas, circle_fill_stroke(130.0, 130.0, 6.0));
    map.draw(canvas, 0.0, 0.0);
}

TEST(RecordingCanvasUse, RejectsUnbalancedStatesAndDrawingOutsideAPage) {
    RecordingCanvas canvas;
    EXPECT_THROW(canvas.rect_fill(0, 0, 1, 1), std::logic_error);
    canvas.page_begin(100.0, 100.0);
    EXPECT_THROW(canvas.restore_state(), std::logic_error);
    canvas.save_state();
    // The page cannot end while a state is saved. The refused call leaves it open, so restoring
    // the state and ending the page then succeed.
    EXPECT_THROW(canvas.page_end(), std::logic_error);
    canvas.restore_state();
    canvas.page_end();
    EXPECT_THROW(canvas.page_end(), std::logic_error);
}

}  // namespace
}  // namespace tralvo::infrastructure::pdf

/*
 * Tests the quadrant map: where the dot and its label stand, which square lies under them, and how
 * the drawing is painted. The map can lie anywhere on the page, so map_origin first finds its
 * bottom-left corner from the SO square, and positions are then compared relative to it. The
 * square below the dot is worked out from the painted rectangles alone, which makes it an
 * independent check on the quadrant named in the position line.
 */
#include "tralvo/infrastructure/exporters/pdf_report_quadrant.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report_fixture.hpp"

namespace tralvo::infrastructure::exporters::testing {
namespace {

using pdf::Circle;
using pdf::Rect;

const pdf::Color kSoGreen = pdf::hex_color("#10b981");

// The map's bottom-left corner on the page: the SO square starts at (130, 130).
struct Origin {
    double x;
    double y;
};

// Colour and width together pick out the SO square. It fills the upper right quarter, so taking
// 130 off both coordinates gives the corner of the whole 260-point map. If it is missing, the
// failure is recorded and the zero origin lets the caller go on.
Origin map_origin(const RecordedPage& page) {
    for (const Rect& r : page.all<Rect>()) {
        if (r.fill == kSoGreen && r.width == 130.0) return {r.x - 130.0, r.y - 130.0};
    }
    ADD_FAILURE() << "no SO square";
    return {0.0, 0.0};
}

// The map square (by strategy code) whose area holds the point.
std::string square_under(const RecordedPage& page, double x, double y) {
    const struct {
        const char* code;
        const char* color;
    } squares[] = {{"SO", "#10b981"}, {"WO", "#3b82f6"}, {"ST", "#f59e0b"}, {"WT", "#86198f"}};
    for (const Rect& r : page.all<Rect>()) {
        if (r.width != 130.0 || r.height != 130.0) continue;
        // Edges count as inside, so a point on a shared edge belongs to the square painted first;
        // the callers' points lie off the centre lines, where there is no tie.
        if (x < r.x || x > r.x + r.width || y < r.y || y > r.y + r.height) continue;
        for (const auto& s : squares) {
            if (r.fill == pdf::hex_color(s.color)) return s.code;
        }
    }
    return "";
}

TEST(ReportQuadrant, DotAndItsLabelStandWhereTheAxesPutThem) {
    const struct {
        // The expected places follow one scale: the larger of |x| and |y|, taken as at least 0.5,
        // stands for 93.1667 points from the centre. For (0.3, -0.2) that is 0.3 / 0.5 * 93.1667 =
        // 55.9, so px is 185.9, and py is 130 - 37.2667 = 92.7333. Hence x = 10 lands where x =
        // 2/3 does, inside the map.
        double x, y;
        double px, py;  // in the map's own coordinates
        const char* line;
    } cases[] = {
        {0.0, 0.0, 130.0, 130.0,
         "Posisi (X, Y) = (+0,0000, +0,0000) \u00B7 Kuadran I \u2014 Agresif (SO)"},
        {2.0 / 3.0, 7.0 / 12.0, 223.1667, 211.5208,
         "Posisi (X, Y) = (+0,6667, +0,5833) \u00B7 Kuadran I \u2014 Agresif (SO)"},
        {0.3, -0.2, 185.9, 92.7333,
         "Posisi (X, Y) = (+0,3000, -0,2000) \u00B7 Kuadran II \u2014 Diversifikasi (ST)"},
        {-1.0, -2.0, 83.4167, 36.8333,
         "Posisi (X, Y) = (-1,0000, -2,0000) \u00B7 Kuadran IV \u2014 Defensif (WT)"},
        {10.0, 0.0, 223.1667, 130.0,
         "Posisi (X, Y) = (+10,0000, +0,0000) \u00B7 Kuadran I \u2014 Agresif (SO)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "x=" << c.x << " y=" << c.y);
        const auto pages = lay_out(pdf_report::quadrant(result_at(c.x, c.y), pdf_report::styles()));
        ASSERT_EQ(pages.size(), 1u);
        const Origin o = map_origin(pages[0]);
        // The map is centred on the page.
        EXPECT_NEAR(o.x, (pdf_report::PAGE.page_width - 260.0) / 2.0, 1e-6);

        const auto dots = pages[0].all<Circle>();
        ASSERT_EQ(dots.size(), 1u);
        // The origin is taken off first, since the circle is recorded in page coordinates.
        EXPECT_NEAR(dots[0].cx - o.x, c.px, 1e-3);
        EXPECT_NEAR(dots[0].cy - o.y, c.py, 1e-3);
        EXPECT_EQ(dots[0].radius, 6.0);
        EXPECT_EQ(dots[0].fill, pdf::hex_color("#111827"));
        EXPECT_EQ(dots[0].stroke, pdf::kWhite);
        EXPECT_EQ(dots[0].stroke_width, 1.5);

        const RecordedText* label = find_text(pages[0], "Posisi");
        ASSERT_NE(label, nullptr);
        // The label is centred over the dot, with its baseline 10 points above the centre and so 4
        // points clear of the radius of 6.
        EXPECT_NEAR(label->x + label->width() / 2.0, dots[0].cx, 1e-6);
        EXPECT_NEAR(label->y, dots[0].cy + 10.0, 1e-6);

        EXPECT_NE(find_text(pages[0], c.line), nullptr);
    }
}

TEST(ReportQuadrant, TheSquareUnderTheDotIsTheOneThePositionLineNames) {
    const struct {
        // One point for each combination of signs: x chooses right or left, y chooses upper or
        // lower.
        double x, y;
        const char* code;
    } cases[] = {{0.4, 0.2, "SO"}, {0.4, -0.2, "ST"}, {-0.4, 0.2, "WO"}, {-0.4, -0.2, "WT"}};
    for (const auto& c : cases) {
        const domain::SwotResult result = result_at(c.x, c.y);
        const auto pages = lay_out(pdf_report::quadrant(result, pdf_report::styles()));
        const Circle dot = pages[0].all<Circle>().at(0);
        EXPECT_EQ(square_under(pages[0], dot.cx, dot.cy), c.code) << c.x << ", " << c.y;
        // Square and position line are compared with the same code, so a map and a text that
        // disagree cannot both pass.
        EXPECT_TRUE(pdf_report::position_line(result).ends_with(std::string("(") + c.code + ")"));
    }
}

TEST(ReportQuadrant, MapPaintsSquaresEdgesAndDashedCentreLines) {
    const pdf::Drawing map = pdf_report::quadrant_drawing(result_at(0.0, 0.0));
    EXPECT_EQ(map.width(), 260.0);
    EXPECT_EQ(map.height(), 260.0);
    const auto pages = lay_out({map});
    const RecordedPage& page = pages[0];
    const Origin o = map_origin(page);

    // Squares in the order SO, ST, WO, WT, each with its code and short label.
    std::vector<std::string> labels;
    for (const auto& t : page.all<RecordedText>()) {
        labels.push_back(t.text());
    }
    const std::vector<std::string> expected{
        "SO", "Agresif", "ST", "Diversifikasi", "WO", "Turn-around", "WT", "Defensif", "Posisi"};
    ASSERT_GE(labels.size(), expected.size());
    // Only the end of the list is compared, because the footer texts are recorded before the
    // drawing. "Posisi" is last, so the dot's label is painted over the squares.
    EXPECT_EQ(std::vector<std::string>(labels.end() - expected.size(), labels.end()), expected);
    const RecordedText* code = find_text(page, "SO");
    EXPECT_EQ(code->runs.front().font, pdf::Font::helvetica_bold);
    EXPECT_EQ(code->runs.front().size, 13.0);
    // The SO square runs from 130 to 260, so its centre is at 195: the code's baseline is 6 points
    // above it and the short label's 10 below.
    EXPECT_NEAR(code->y - o.y, 201.0, 1e-9);
    const RecordedText* short_label = find_text(page, "Agresif");
    EXPECT_EQ(short_label->runs.front().font, pdf::Font::times_roman);
    EXPECT_EQ(short_label->runs.front().size, 8.0);
    EXPECT_NEAR(short_label->y - o.y, 185.0, 1e-9);
    EXPECT_NEAR(short_label->x + short_label->width() / 2.0 - o.x, 195.0, 1e-9);

    // Drawing lines (the footer's rule comes first): two white edges, two dashed
    // centre lines in the text colour.
    const auto lines = page.all<pdf::Line>();
    // One footer rule and four lines of the drawing; the indexes below depend on this number and
    // order.
    ASSERT_EQ(lines.size(), 5u);
    for (int i : {1, 2}) {
        EXPECT_EQ(lines[i].stroke, pdf::kWhite);
        EXPECT_EQ(lines[i].width, 1.0);
        EXPECT_TRUE(lines[i].dash.empty());
    }
    EXPECT_NEAR(lines[1].y2 - o.y, 260.0, 1e-9);  // left edge, upwards
    EXPECT_NEAR(lines[2].x2 - o.x, 260.0, 1e-9);  // bottom edge, rightwards
    for (int i : {3, 4}) {
        EXPECT_EQ(lines[i].stroke, pdf::hex_color("#1a1a2e"));
        EXPECT_EQ(lines[i].width, 0.7);
        // Three points drawn, three points left open.
        EXPECT_EQ(lines[i].dash, (std::vector<std::uint16_t>{3, 3}));
    }
    EXPECT_NEAR(lines[3].x1 - o.x, 130.0, 1e-9);
    EXPECT_NEAR(lines[4].y1 - o.y, 130.0, 1e-9);
}

TEST(ReportQuadrant, AxisNoteUsesSigmaAndTrueMinusSigns) {
    const auto pages = lay_out(pdf_report::quadrant(result_at(0.0, 0.0), pdf_report::styles()));
    std::string note;
    for (const std::string& t : page_texts(pages[0])) {
        // The note wraps, so its lines are joined again with blanks. Collecting starts at the line
        // beginning with "Sumbu" and takes everything after it, which works because the note is
        // the last text on the page.
        if (t.starts_with("Sumbu") || !note.empty()) note += (note.empty() ? "" : " ") + t;
    }
    EXPECT_EQ(note,
              "Sumbu X = \u03A3S \u2212 \u03A3W (internal), sumbu Y = \u03A3O \u2212 \u03A3T "
              "(eksternal). Titik menandai posisi proyek pada bidang tersebut.");
}

}  // namespace
}  // namespace tralvo::infrastructure::exporters::testing

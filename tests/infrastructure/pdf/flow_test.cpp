/*
 * Lays out small stories with layout_story on a recording canvas, then checks the recorded texts,
 * rectangles and lines by their coordinates. The Flow fixture holds the page geometry, the canvas
 * and the list of footer page numbers, and its lay_out method supplies a footer callback that adds
 * to that list. The tests cover page breaks inside paragraphs, tables and tall rows, the gaps
 * between elements, and the errors for content that cannot be placed. Coordinates grow upwards
 * from the bottom edge of the page, so text further down has a smaller y.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/pdf/anchored_text.hpp"
#include "tralvo/infrastructure/pdf/frame_flow.hpp"
#include "tralvo/infrastructure/pdf/layout_errors.hpp"
#include "tralvo/infrastructure/pdf/text_runs.hpp"

#include "support/pdf/recorded.hpp"

namespace tralvo::infrastructure::pdf {
namespace {

using test_support::pdf::find_text;
using test_support::pdf::page_texts;

const Color kZebra = hex_color("#faf5fc");
const Color kPrimary = hex_color("#86198f");

// With these values a baseline lies 9.5 points below the top of its 13 point line, which leaves
// 3.5 points under it. The position checks in the tests spell these numbers out, so a change here
// must be carried into them.
ParagraphStyle body_style() {
    ParagraphStyle style;
    style.font_size = 9.5;
    style.leading = 13.0;
    style.space_after = 2.0;
    return style;
}

// The baseline lies 13 points below the top of the 16 point line, with 3 points left under it. The
// space before, 12, differs enough from the body's space after, 2, for the gap test to tell the
// larger of the two from their sum, 14.
ParagraphStyle heading_style() {
    ParagraphStyle style;
    style.font = Font::helvetica_bold;
    style.font_size = 13.0;
    style.leading = 16.0;
    style.space_before = 12.0;
    style.space_after = 6.0;
    return style;
}

// Repeats a 57 character phrase until the text is long enough, then cuts it to the exact length,
// even inside a word: 10000 characters are 175 phrases and 25 characters more, ending in "digita".
// The phrase is plain ASCII, so the cut cannot split a character. Zero gives an empty string.
std::string long_text(std::size_t chars) {
    const std::string words = "strategi pemasaran digital untuk memperluas pangsa pasar ";
    std::string text;
    while (text.size() < chars)
        text += words;
    text.resize(chars);
    return text;
}

// A score-table-like table: a header row and `rows` numbered body rows.
Table numbered_table(int rows, double width = 504.567) {
    std::vector<std::vector<Cell>> cells = {{Cell("Kode"), Cell("Faktor")}};
    // Numbering starts at 1 because row 0 is the header, so the number in a row's text is also its
    // row index in the table.
    for (int i = 1; i <= rows; ++i) {
        cells.push_back({Cell("S"), Cell(Paragraph("Faktor " + std::to_string(i)))});
    }
    // Ranges give first column, first row, last column, last row, and -1 means the last one. So
    // {0, 0, -1, 0} is the header row, {0, 1, -1, -1} is everything below it, and an empty range
    // is the whole table.
    const TableStyle style = {
        BackgroundCommand{{0, 0, -1, 0}, kPrimary},
        GridCommand{{}, 0.5, hex_color("#d1d1d9")},
        RowBackgroundsCommand{{0, 1, -1, -1}, {kWhite, kZebra}},
    };
    return Table(std::move(cells), {0.2 * width, 0.8 * width}, style, 1);
}

// GoogleTest builds a new fixture for each test, so the canvas and footer_pages start empty.
// Within one test they carry over from one lay_out call to the next.
class Flow : public ::testing::Test {
  protected:
    const PageGeometry geometry = PageGeometry::a4(1.6 * kCm);
    RecordingCanvas canvas;
    std::vector<int> footer_pages;

    // Returns the page count that layout_story reports. The callback draws the rule before the
    // label, and tests depend on that order when they read the first two operations of a page.
    int lay_out(const Story& story) {
        return layout_story(story, geometry, canvas, [this](Canvas& c, const PageContext& page) {
            footer_pages.push_back(page.page_number);
            // Saving and restoring the state keeps the footer's grey colours and thin line width
            // from carrying over into the content drawn after it.
            c.save_state();
            c.stroke_rgb(hex_color("#d1d1d9"));
            c.line_width(0.5);
            c.line(page.geometry.left_margin, 31.181,
                   page.geometry.page_width - page.geometry.right_margin, 31.181);
            c.fill_rgb(hex_color("#6c6c8a"));
            draw_string(c, page.geometry.page_width - page.geometry.right_margin, 22.677,
                        "Halaman " + std::to_string(page.page_number), Font::helvetica, 8.0,
                        TextAnchor::end);
            c.restore_state();
        });
    }

    // The index starts at 0, one below the printed page number, and at() throws for a page that
    // was not made.
    const RecordedPage& page(std::size_t i) const { return canvas.pages().at(i); }
    double top() const { return geometry.inner_top(); }
    double bottom() const { return geometry.inner_bottom(); }
};

TEST_F(Flow, FooterOnEveryPageBeforeItsContent) {
    const int pages = lay_out({Paragraph(long_text(20000), body_style())});
    ASSERT_EQ(pages, 4);
    ASSERT_EQ(canvas.pages().size(), 4u);
    EXPECT_EQ(footer_pages, (std::vector<int>{1, 2, 3, 4}));
    for (int i = 0; i < pages; ++i) {
        const RecordedPage& p = page(i);
        EXPECT_NEAR(p.width, 595.276, 1e-3);
        ASSERT_TRUE(std::holds_alternative<Line>(p.ops.at(0)));
        const auto& label = std::get<RecordedText>(p.ops.at(1));
        EXPECT_EQ(label.text(), "Halaman " + std::to_string(i + 1));
        // The label is anchored at its end, so x plus width must hit the right margin: 595.276
        // less 1.6 cm, about 45.35 points, gives 549.92.
        EXPECT_NEAR(label.x + label.width(), 549.921, 1e-3);
    }
}

TEST_F(Flow, EmptyStoryStillMakesOnePage) {
    EXPECT_EQ(lay_out({}), 1);
    EXPECT_EQ(footer_pages, std::vector<int>{1});
}

TEST_F(Flow, LongParagraphSplitsBetweenLinesAcrossPages) {
    const Paragraph paragraph(long_text(10000), body_style());
    // A separate wrap at the frame's width gives the reference: the lines on all pages, put
    // together, must equal these.
    const TextBlock whole = paragraph.wrap(geometry.inner_width());
    lay_out({Paragraph("Judul", heading_style()), paragraph});

    std::vector<std::string> shown;
    for (std::size_t p = 0; p < canvas.pages().size(); ++p) {
        // Texts are recorded in drawing order, so the footer label comes first, and on page 1 the
        // heading comes before the paragraph's lines.
        auto texts = page(p).all<RecordedText>();
        texts.erase(texts.begin());              // the footer
        if (p == 0) texts.erase(texts.begin());  // the heading
        ASSERT_FALSE(texts.empty());
        // Each page's text starts at the frame's top (no space before the
        // rest) and stays inside the frame.
        const double first_top = texts.front().y + 9.5;
        if (p > 0) {
            EXPECT_NEAR(first_top, top(), 1e-9);
        }
        EXPECT_GE(texts.back().y, bottom());
        if (p + 1 < canvas.pages().size()) {
            EXPECT_LT(texts.back().y - 13.0 - 3.0, bottom());  // one more line would not fit
        }
        for (const auto& t : texts)
            shown.push_back(t.text());
    }
    std::vector<std::string> expected;
    for (const auto& line : whole.lines())
        expected.push_back(decode_runs(line.runs));
    EXPECT_EQ(shown, expected);
}

TEST_F(Flow, GapIsTheLargerSpaceAndNoneAtTheTopOfAFrame) {
    lay_out({Paragraph("Satu", heading_style()), Paragraph("Dua", body_style()),
             Paragraph("Tiga", heading_style()), Spacer{1.0, 10.0},
             Paragraph("Empat", body_style())});
    const RecordedPage& p = page(0);
    // Each position is checked from the baseline above it: the rest of the upper line, the gap,
    // then the font size of the lower text. From "Satu" to "Dua" that is 3 + 6 + 9.5 = 18.5
    // points, from "Dua" to "Tiga" 3.5 + 12 + 13 = 28.5.
    const double one = find_text(p, "Satu")->y;
    const double two = find_text(p, "Dua")->y;
    const double three = find_text(p, "Tiga")->y;
    const double four = find_text(p, "Empat")->y;
    EXPECT_NEAR(one, top() - 13.0, 1e-9);  // no space before at the top
    // Heading (16, after 6) then body: gap 6, baseline 9.5 below the top.
    EXPECT_NEAR(two, one - (16.0 - 13.0) - 6.0 - 9.5, 1e-9);
    // Body (13, after 2) then heading (before 12): gap 12.
    EXPECT_NEAR(three, two - (13.0 - 9.5) - 12.0 - 13.0, 1e-9);
    // Heading (after 6), spacer 10, body: 6 + 10 and no more.
    EXPECT_NEAR(four, three - (16.0 - 13.0) - 6.0 - 10.0 - 9.5, 1e-9);
}

TEST_F(Flow, SpacerThatDoesNotFitEndsThePageAndIsDropped) {
    // The filler leaves 3 points free, one less than the spacer needs.
    const Drawing filler(10.0, top() - bottom() - 3.0);
    EXPECT_EQ(lay_out({filler, Spacer{1.0, 4.0}}), 1);  // no blank last page
    // The second layout needs an empty canvas, since page(1) would otherwise still count the page
    // of the first one.
    canvas = RecordingCanvas{};
    EXPECT_EQ(lay_out({filler, Spacer{1.0, 4.0}, Paragraph("Lanjut", body_style())}), 2);
    // A spacer carried over to page 2 would push this baseline 4 points lower.
    EXPECT_NEAR(find_text(page(1), "Lanjut")->y, top() - 9.5, 1e-9);
}

TEST_F(Flow, TablesStandCentredOnTheFrame) {
    // The background fill gives each one-cell table a single rectangle, from which its position
    // and width can be read.
    const Table narrow({{Cell("a")}}, {100.0}, {BackgroundCommand{{}, kBlack}});
    const Table wide({{Cell("b")}}, {geometry.text_width()}, {BackgroundCommand{{}, kBlack}});
    lay_out({narrow, wide});
    const auto rects = page(0).all<Rect>();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_NEAR(rects[0].x, geometry.inner_left() + (geometry.inner_width() - 100.0) / 2, 1e-9);
    // A table as wide as the text area must reach from margin to margin when centred on the same
    // axis.
    EXPECT_NEAR(rects[1].x, geometry.left_margin, 1e-9);
    EXPECT_NEAR(rects[1].x + rects[1].width, geometry.page_width - geometry.right_margin, 1e-9);
}

TEST_F(Flow, LongTableBreaksBetweenRowsAndRepeatsItsHeader) {
    const int pages =
        lay_out({Paragraph("Skor Tiap Faktor", heading_style()), numbered_table(120)});
    ASSERT_GE(pages, 3);

    std::vector<int> numbers;
    for (int p = 0; p < pages; ++p) {
        const RecordedPage& pg = page(p);
        ASSERT_NE(find_text(pg, "Faktor"), nullptr) << "header on page " << p + 1;
        // The header's background is the part's first fill, at the top of
        // every continuation; the rows end inside the frame, and the next
        // row (18 pt) would not have fitted.
        const auto rects = pg.all<Rect>();
        ASSERT_GE(rects.size(), 2u);
        EXPECT_EQ(rects[0].fill, kPrimary);
        if (p > 0) {
            EXPECT_NEAR(rects[0].y + rects[0].height, top(), 1e-9);
        }
        EXPECT_GE(rects.back().y, bottom() - 1e-9);
        if (p + 1 < pages) {
            EXPECT_LT(rects.back().y - 18.0, bottom());
        }
        // A row keeps the colour of its place in the whole table: the zebra
        // cycle does not restart on a new page.
        std::size_t body = 0;
        for (const auto& text : page_texts(pg)) {
            // The space in the prefix leaves out the header cell, which reads just "Faktor". The
            // row number starts at index 7, right after it.
            if (!text.starts_with("Faktor ")) continue;
            const int n = std::stoi(text.substr(7));
            numbers.push_back(n);
            // Rectangle 0 is the header, so the body rows of this page start at index 1. The
            // colour follows the row number and not the place on the page: a page that opens with
            // row 40 must open with kZebra.
            EXPECT_EQ(rects.at(1 + body).fill, n % 2 == 1 ? kWhite : kZebra) << n;
            ++body;
        }
        EXPECT_EQ(rects.size(), 1 + body);
    }
    // Numbers collected over all pages must run from 1 to 120, so no row is lost or drawn twice at
    // a break.
    std::vector<int> expected(120);
    for (int i = 0; i < 120; ++i)
        expected[i] = i + 1;
    EXPECT_EQ(numbers, expected);
}

TEST_F(Flow, TableMovesWhenOnlyItsHeaderWouldFit) {
    // Leave room for the 18 pt header but not for header and one row.
    const Drawing filler(10.0, top() - bottom() - 30.0);
    // The filler leaves 30 points, while the header and one row need 18 + 18 = 36, so the whole
    // table goes to page 2.
    lay_out({filler, numbered_table(3)});
    ASSERT_EQ(canvas.pages().size(), 2u);
    EXPECT_EQ(find_text(page(0), "Kode"), nullptr);
    EXPECT_NE(find_text(page(1), "Faktor 3"), nullptr);
}

TEST_F(Flow, RowTallerThanAPageIsCutBetweenLinesWhereItStands) {
    const Paragraph strategy("1. " + long_text(20000), body_style());
    const std::vector<std::vector<Cell>> cells = {
        {Cell(Paragraph("Nomor")), Cell(Paragraph("Strategi"))},
        {Cell(Paragraph("1")), Cell(strategy)},
        {Cell(Paragraph("2")), Cell(Paragraph("Penutup"))},
    };
    const TableStyle style = {GridCommand{{}, 0.5, kBlack}, VAlignCommand{{}, VAlign::middle},
                              PaddingCommand{{}, Side::top, 4.0},
                              PaddingCommand{{}, Side::bottom, 4.0}};
    const double w = geometry.text_width();
    const double text_column = geometry.left_margin + 0.1 * w;
    const int pages = lay_out({Paragraph("Rumusan Strategi", heading_style()),
                               Table(cells, {0.1 * w, 0.9 * w}, style, 1)});
    ASSERT_GE(pages, 3);

    std::vector<std::string> shown;
    for (int p = 0; p < pages; ++p) {
        EXPECT_NE(find_text(page(p), "Strategi"), nullptr) << "header on page " << p + 1;
        for (const auto& t : page(p).all<RecordedText>()) {
            const std::string text = t.text();
            const bool footer = t.y < bottom();
            // Keeps only the strategy's lines. The x test drops the heading and the row numbers,
            // which start left of the second column, and the two text comparisons drop that
            // column's header and its last row.
            if (!footer && t.x > text_column && text != "Strategi" && text != "Penutup") {
                shown.push_back(text);
            }
        }
        // The cut rows keep their grid, inside the frame.
        const auto lines = page(p).all<Line>();
        ASSERT_GT(lines.size(), 1u);
        for (std::size_t i = 1; i < lines.size(); ++i) {  // lines[0] is the footer rule
            EXPECT_GE(std::min(lines[i].y1, lines[i].y2), bottom() - 1e-9);
            EXPECT_LE(std::max(lines[i].y1, lines[i].y2), top() + 1e-9);
        }
    }
    // Every line of the strategy once, in order, the first ones on page 1.
    const TextBlock whole = strategy.wrap(0.9 * w - 12.0);
    std::vector<std::string> expected;
    for (const auto& line : whole.lines())
        expected.push_back(decode_runs(line.runs));
    EXPECT_EQ(shown, expected);
    EXPECT_NE(find_text(page(0), expected.front()), nullptr);
    // The row number stands in the first part only.
    int ones = 0;
    for (int p = 0; p < pages; ++p)
        ones += find_text(page(p), "1") != nullptr;
    EXPECT_EQ(ones, 1);
    EXPECT_NE(find_text(page(pages - 1), "Penutup"), nullptr);
}

TEST_F(Flow, WhatCannotBeCutOrMovedFailsWithAClearError) {
    const double frame = top() - bottom();
    const Drawing tall(100.0, frame + 1.0);
    ParagraphStyle huge;
    huge.leading = frame + 1.0;
    // The expected message depends on where the oversized content stands: inside a table, even a
    // nested one or a header row, it is kTallRowError, and directly in the flow it is
    // kTallElementError.
    const struct {
        const char* name;
        Story story;
        std::string_view message;
    } cases[] = {
        {"drawing in a cell", {Table({{Cell("x"), Cell(tall)}}, {50.0, 100.0})}, kTallRowError},
        {"nested table", {Table({{Cell(Table({{Cell(tall)}}, {100.0}))}}, {120.0})}, kTallRowError},
        {"header alone", {Table({{Cell(tall)}, {Cell("x")}}, {100.0}, {}, 1)}, kTallRowError},
        {"drawing in the flow", {Paragraph("x"), tall}, kTallElementError},
        {"line taller than the frame", {Paragraph("x", huge)}, kTallElementError},
    };
    for (const auto& c : cases) {
        RecordingCanvas fresh;
        try {
            layout_story(c.story, geometry, fresh, nullptr);
            // ADD_FAILURE does not return, so the remaining cases still run after one that raises
            // no error.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const domain::AppError& e) {
            EXPECT_EQ(e.what(), std::string(c.message)) << c.name;
        }
    }
}

}  // namespace
}  // namespace tralvo::infrastructure::pdf

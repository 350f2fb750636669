/*
 * Tables are laid out, drawn on a canvas that records its operations, and compared with
 * coordinates worked out by hand. Some tests read row heights, cell sizes and styles straight from
 * a TableLayout; others go through draw_table, which paints the rows on a fresh page and returns
 * the record. The fixture near the end sends whole stories through layout_story instead, so the
 * placement of a table in the page frame is checked too. Coordinates grow upwards, so a row's
 * bottom is the table's top less the heights down to it.
 */
#include <gtest/gtest.h>

#include "tralvo/infrastructure/pdf/frame_flow.hpp"
#include "tralvo/infrastructure/pdf/table_layout.hpp"

#include "support/pdf/recorded.hpp"

namespace tralvo::infrastructure::pdf {
namespace {

using test_support::pdf::find_text;

constexpr double kW = 504.567;  // text width of A4 less 1.6 cm margins, rounded as printed

// Draws `table` with its top-left corner at (x, top) on a fresh page.
RecordedPage draw_table(const Table& table, double x = 100.0, double top = 700.0) {
    const TableLayout layout(table);
    std::vector<const LaidRow*> rows;
    // The loop variable must be a reference: the pointers have to name the layout's own rows,
    // which live as long as `layout`, and not a copy that dies after each pass.
    for (const auto& row : layout.rows())
        rows.push_back(&row);
    RecordingCanvas canvas;
    canvas.page_begin(595.276, 841.89);
    layout.draw(canvas, x, top, rows);
    canvas.page_end();
    return canvas.pages()[0];
}

// A drawing that records where it lands: one rectangle at its origin.
Drawing marker(double width, double height) {
    Drawing drawing(width, height);
    drawing.add(Rect{0.0, 0.0, width, height, kBlack});
    return drawing;
}

TEST(TableDefaults, PlainTextIsHelvetica10On12WithPadding6633AtTheBottomLeft) {
    const Table table({{Cell("Kode"), Cell("dua\nbaris")}}, {80.0, 120.0});
    const TableLayout layout(table);
    const CellStyle& style = layout.cell_style(0, 0);
    EXPECT_EQ(style.left_padding, 6.0);
    EXPECT_EQ(style.right_padding, 6.0);
    EXPECT_EQ(style.top_padding, 3.0);
    EXPECT_EQ(style.bottom_padding, 3.0);
    EXPECT_EQ(style.valign, VAlign::bottom);
    EXPECT_EQ(style.align, Alignment::left);
    // The two-line cell sets the height of the whole row: 24 of leading plus 3 + 3 of padding is
    // 30, so the row drawn from 700 ends at 670.
    EXPECT_DOUBLE_EQ(layout.rows()[0].height, 2 * 12.0 + 6.0);

    const RecordedPage page = draw_table(table);
    const RecordedText* code = find_text(page, "Kode");
    ASSERT_NE(code, nullptr);
    ASSERT_EQ(code->runs.size(), 1u);
    EXPECT_EQ(code->runs[0].font, Font::helvetica);
    EXPECT_EQ(code->runs[0].size, 10.0);
    EXPECT_DOUBLE_EQ(code->x, 106.0);
    // One line at the bottom: row bottom 670 + 3 padding + 12 leading − 10.
    EXPECT_DOUBLE_EQ(code->y, 675.0);
    const RecordedText* second = find_text(page, "baris");
    ASSERT_NE(second, nullptr);
    // The second column starts at 100 + 80 = 180, and the left padding adds 6.
    EXPECT_DOUBLE_EQ(second->x, 186.0);
    EXPECT_DOUBLE_EQ(second->y, 675.0);
    // The first of the two lines sits one leading above the last: 675 + 12.
    EXPECT_DOUBLE_EQ(find_text(page, "dua")->y, 687.0);
}

TEST(TableDefaults, ParagraphWrapsToTheColumnLessPadding) {
    const Paragraph text("Memperkuat kemitraan dengan pemasok lokal di wilayah timur");
    const Table table({{Cell(text)}}, {100.0});
    const TableLayout layout(table);
    const auto& cell = layout.rows()[0].cells[0];
    EXPECT_DOUBLE_EQ(cell.width, 88.0);
    // The expected values come from wrapping the same paragraph at 100 − 6 − 6 = 88, so this pins
    // the width the layout uses and not particular font metrics.
    EXPECT_EQ(std::get<TextBlock>(cell.content).line_count(), text.wrap(88.0).line_count());
    EXPECT_DOUBLE_EQ(cell.height, text.wrap(88.0).height());
}

TEST(TableGeometry, PlacesContentByAlignmentAndPadding) {
    // A 20 × 10 drawing in a 100-wide column of a row made 50 high by the
    // second column; paddings l 4, r 8, t 5, b 7; the row's bottom is at 650.
    const struct {
        Alignment align;
        VAlign valign;
        double x;
        double y;
    } cases[] = {
        {Alignment::left, VAlign::bottom, 100.0 + 4.0, 650.0 + 7.0},
        {Alignment::right, VAlign::top, 100.0 + 100.0 - 8.0 - 20.0, 650.0 + 50.0 - 5.0 - 10.0},
        {Alignment::centre, VAlign::middle, 100.0 + (100.0 + 4.0 - 8.0 - 20.0) / 2.0,
         650.0 + (7.0 + 50.0 - 5.0 - 10.0) / 2.0},
    };
    for (const auto& c : cases) {
        const CellRange first{0, 0, 0, 0};
        // An empty range covers the whole table, so the paddings reach the second cell as well;
        // that makes the row 38 + 5 + 7 = 50 high. The alignments touch the first cell alone. The
        // centred case then lands at x = 100 + 76 / 2 = 138 and y = 650 + 42 / 2 = 671.
        const TableStyle style = {
            AlignCommand{first, c.align},      VAlignCommand{first, c.valign},
            PaddingCommand{{}, Side::left, 4}, PaddingCommand{{}, Side::right, 8},
            PaddingCommand{{}, Side::top, 5},  PaddingCommand{{}, Side::bottom, 7},
        };
        const Table table({{Cell(marker(20.0, 10.0)), Cell(marker(10.0, 38.0))}}, {100.0, 50.0},
                          style);
        const auto rects = draw_table(table).all<Rect>();
        ASSERT_EQ(rects.size(), 2u);
        EXPECT_DOUBLE_EQ(rects[0].x, c.x);
        EXPECT_DOUBLE_EQ(rects[0].y, c.y);
    }
}

TEST(TableGeometry, RightAndCentredPlainTextUseEachLinesWidth) {
    const TableStyle style = {AlignCommand{{0, 0, 0, 0}, Alignment::right},
                              AlignCommand{{0, 1, 0, 1}, Alignment::centre}};
    const Table table({{Cell("1,5833")}, {Cell("IFAS")}}, {100.0}, style);
    const RecordedPage page = draw_table(table);
    const RecordedText* right = find_text(page, "1,5833");
    const RecordedText* centre = find_text(page, "IFAS");
    // The right edge of the text is what must line up, at 194, whatever the width of the string;
    // the sum of computed widths calls for a tolerance.
    EXPECT_NEAR(right->x + right->width(), 100.0 + 100.0 - 6.0, 1e-9);
    EXPECT_NEAR(centre->x, 100.0 + (100.0 + 6.0 - 6.0 - centre->width()) / 2.0, 1e-9);
}

TEST(TableStyleCommands, LaterCommandsWinAndNegativeIndicesCountFromTheEnd) {
    // Ranges read first column, first row, last column, last row. The second command overrides the
    // first in the bottom right cell, and -1 resolves to index 1 in this 2 × 2 table.
    const TableStyle style = {
        PaddingCommand{{}, Side::left, 0.0}, PaddingCommand{{-1, -1, -1, -1}, Side::left, 9.0},
        VAlignCommand{{0, 1, -1, -1}, VAlign::top},
        PaddingCommand{{5, 5, 9, 9}, Side::left, 1.0},  // outside the table: no effect
    };
    const Table table({{Cell(), Cell()}, {Cell(), Cell()}}, {10.0, 10.0}, style);
    const TableLayout layout(table);
    EXPECT_EQ(layout.cell_style(0, 0).left_padding, 0.0);
    EXPECT_EQ(layout.cell_style(1, 0).left_padding, 0.0);
    EXPECT_EQ(layout.cell_style(1, 1).left_padding, 9.0);
    EXPECT_EQ(layout.cell_style(0, 0).valign, VAlign::bottom);
    EXPECT_EQ(layout.cell_style(0, 1).valign, VAlign::top);
}

TEST(TablePainting, BackgroundsThenContentThenGrid) {
    const Color primary = hex_color("#86198f");
    const Color zebra = hex_color("#faf5fc");
    const Color line = hex_color("#d1d1d9");
    // The grid is listed before the row backgrounds on purpose for the check below: painting order
    // goes by the kind of command, not by its place in the style.
    const TableStyle style = {
        BackgroundCommand{{0, 0, -1, 0}, primary},
        GridCommand{{}, 0.5, line},
        RowBackgroundsCommand{{0, 1, -1, -1}, {kWhite, zebra}},
    };
    const Table table({{Cell("Kategori"), Cell("Total Skor")},
                       {Cell("a"), Cell("1")},
                       {Cell("b"), Cell("2")},
                       {Cell("c"), Cell("3")}},
                      {211.918, 111.005}, style);
    const RecordedPage page = draw_table(table, 50.0, 700.0);

    // Every fill comes before every text, every text before every line.
    std::string order;
    for (const auto& op : page.ops) {
        const char kind = std::holds_alternative<Rect>(op)           ? 'r'
                          : std::holds_alternative<RecordedText>(op) ? 't'
                                                                     : 'l';
        // Runs of one kind collapse to a single letter, so "rtl" can only result when no kind
        // resumes after another has begun.
        if (order.empty() || order.back() != kind) order += kind;
    }
    EXPECT_EQ(order, "rtl");

    const auto rects = page.all<Rect>();
    // The header's fill is one rectangle across both columns; the other three belong to the body
    // rows.
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[0].fill, primary);
    EXPECT_DOUBLE_EQ(rects[0].y, 700.0 - 18.0);
    EXPECT_DOUBLE_EQ(rects[0].height, 18.0);
    EXPECT_DOUBLE_EQ(rects[0].width, 211.918 + 111.005);
    // The colours cycle from the first row of the command's range, not of the table: white, zebra,
    // white for rows 1 to 3.
    EXPECT_EQ(rects[1].fill, kWhite);
    EXPECT_EQ(rects[2].fill, zebra);
    EXPECT_EQ(rects[3].fill, kWhite);
    EXPECT_DOUBLE_EQ(rects[3].y, 700.0 - 4 * 18.0);

    // Five row lines and three column lines, all 0.5 pt in the line colour.
    const auto lines = page.all<Line>();
    ASSERT_EQ(lines.size(), 8u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.width, 0.5);
        EXPECT_EQ(l.stroke, line);
        EXPECT_TRUE(l.dash.empty());
    }
    // Row lines come first, from top to bottom, then column lines from left to right. Index 4 is
    // therefore the bottom edge at 628 and index 7 the right edge at 372.923.
    EXPECT_DOUBLE_EQ(lines[4].y1, 700.0 - 4 * 18.0);
    EXPECT_DOUBLE_EQ(lines[7].x1, 50.0 + 211.918 + 111.005);
}

TEST(TablePainting, RowBackgroundsOnAHeaderOnlyTableFillNothing) {
    // With one row, -1 resolves to row 0, which lies before the start row 1. The range is empty
    // and must not be swapped round or clamped onto the header.
    const TableStyle style = {RowBackgroundsCommand{{0, 1, -1, -1}, {kWhite, kBlack}}};
    EXPECT_TRUE(draw_table(Table({{Cell("Kode")}}, {50.0}, style)).all<Rect>().empty());
}

TEST(TableModel, RejectsRowsOfTheWrongLength) {
    EXPECT_THROW(Table({{Cell("a")}, {Cell("b"), Cell("c")}}, {10.0}), std::invalid_argument);
    // A negative fourth argument is refused even though the rows fit the columns.
    EXPECT_THROW(Table({{Cell("a")}}, {10.0}, {}, -1), std::invalid_argument);
}

// The layouts the report builds, checked on a page with 1.6 cm margins.
class ReportTables : public ::testing::Test {
  protected:
    const PageGeometry geometry = PageGeometry::a4(1.6 * kCm);

    RecordedPage lay_out(Story story) {
        RecordingCanvas canvas;
        layout_story(story, geometry, canvas, nullptr);
        // at() throws if the story produced no page, so that case fails the test instead of
        // reading past the end.
        return canvas.pages().at(0);
    }
};

TEST_F(ReportTables, FrameMatchesTheA4Page) {
    EXPECT_NEAR(geometry.page_width, 595.276, 1e-3);
    EXPECT_NEAR(geometry.page_height, 841.89, 1e-3);
    EXPECT_NEAR(geometry.left_margin, 45.354, 1e-3);
    EXPECT_NEAR(geometry.text_width(), kW, 1e-3);
    EXPECT_NEAR(geometry.text_height(), 751.181, 1e-3);
    // The inner frame lies 6 inside the margins on all sides: 45.354 + 6 = 51.354, and its width
    // is 504.567 − 12 = 492.567.
    EXPECT_NEAR(geometry.inner_left(), 51.354, 1e-3);
    EXPECT_NEAR(geometry.inner_left() + geometry.inner_width(), 543.921, 1e-3);
    EXPECT_NEAR(geometry.inner_bottom(), 51.354, 1e-3);
    EXPECT_NEAR(geometry.inner_top(), 790.536, 1e-3);
}

TEST_F(ReportTables, SideBySideStartsAtTheMarginWithTheInnerTablesAtTheirCellsTop) {
    const double w = geometry.text_width();
    const TableStyle box_style = {BackgroundCommand{{0, 0, -1, 0}, kBlack}};
    const Table totals({{Cell("Kategori"), Cell("Total Skor")}, {Cell("Kekuatan"), Cell("1")}},
                       {0.42 * w, 0.22 * w}, box_style);
    const Table box({{Cell("Posisi Strategi")}}, {0.32 * w}, box_style);
    // Zero padding lets the inner tables fill their columns exactly (0.42 + 0.22 = 0.64 of the
    // width). Top alignment matters because the box is one row of 18 beside a table of 36 and
    // would otherwise sink to the bottom.
    const TableStyle layout_style = {
        VAlignCommand{{}, VAlign::top},        PaddingCommand{{}, Side::left, 0.0},
        PaddingCommand{{}, Side::right, 0.0},  PaddingCommand{{}, Side::top, 0.0},
        PaddingCommand{{}, Side::bottom, 0.0},
    };
    const Table side({{Cell(totals), Cell(""), Cell(box)}}, {0.64 * w, 0.04 * w, 0.32 * w},
                     layout_style);
    EXPECT_NEAR(side.col_widths()[0], 322.923, 1e-3);
    EXPECT_NEAR(side.col_widths()[1], 20.183, 1e-3);
    EXPECT_NEAR(side.col_widths()[2], 161.461, 1e-3);
    EXPECT_NEAR(totals.col_widths()[0], 211.918, 1e-3);
    EXPECT_NEAR(totals.col_widths()[1], 111.005, 1e-3);

    const TableLayout layout(side);
    EXPECT_DOUBLE_EQ(layout.rows()[0].cells[1].height, 12.0);  // "" is one empty line
    EXPECT_DOUBLE_EQ(layout.rows()[0].height, 2 * 18.0);

    const auto rects = lay_out({side}).all<Rect>();
    ASSERT_EQ(rects.size(), 2u);
    // The table is 12 wider than the inner frame and is centred on it, so it overhangs by 6 on
    // both sides: 51.354 − 6 is the margin again.
    EXPECT_NEAR(rects[0].x, geometry.left_margin, 1e-9);
    EXPECT_NEAR(rects[1].x, geometry.left_margin + 0.68 * w, 1e-9);
    for (const auto& r : rects)
        EXPECT_NEAR(r.y + r.height, geometry.inner_top(), 1e-9);
}

TEST_F(ReportTables, QuadrantWrapperCentresTheMapOnThePage) {
    // The column is as wide as the drawing and leaves no room for the side paddings. Centring
    // gives an offset of (260 + 6 − 6 − 260) / 2 = 0, where left alignment would push the map 6 to
    // the right.
    const Table wrapper({{Cell(marker(260.0, 260.0))}}, {260.0},
                        {AlignCommand{{}, Alignment::centre}});
    EXPECT_DOUBLE_EQ(TableLayout(wrapper).rows()[0].height, 266.0);
    const auto rects = lay_out({wrapper}).all<Rect>();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_NEAR(rects[0].x, 167.64, 1e-2);
    EXPECT_NEAR(rects[0].x, geometry.inner_left() + (geometry.inner_width() - 260.0) / 2, 1e-9);
    // The row ends 266 below the frame's top, and the drawing stands on the bottom padding of 3.
    EXPECT_NEAR(rects[0].y, geometry.inner_top() - 266.0 + 3.0, 1e-9);
}

}  // namespace
}  // namespace tralvo::infrastructure::pdf

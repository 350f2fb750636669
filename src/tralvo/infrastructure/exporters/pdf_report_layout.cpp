/*
 * Holds the parts of the page that are not section content: the two-column arrangement and the
 * footer. side_by_side() nests two finished tables in an outer one, while footer() draws straight
 * onto the canvas at fixed heights, taking just the horizontal extent from the page geometry.
 */
#include "tralvo/infrastructure/exporters/pdf_report_layout.hpp"

#include <string>
#include <utility>

#include "tralvo/config/constants.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_palette.hpp"
#include "tralvo/infrastructure/pdf/anchored_text.hpp"
#include "tralvo/infrastructure/pdf/color.hpp"

namespace tralvo::infrastructure::exporters::pdf_report {
namespace {

// Heights from the bottom edge of the page. Both must stay below the 1.6 cm MARGIN, or the footer
// would run into the body text.
constexpr double kRuleY = 1.1 * pdf::kCm;
constexpr double kTextBaseline = 0.8 * pdf::kCm;
constexpr double kFooterSize = 8.0;

}  // namespace

pdf::Table side_by_side(pdf::Table left, pdf::Table right, double width) {
    // Column and row of the first cell, then of the last; -1 means the last one, so this covers
    // the whole table.
    const pdf::CellRange all{0, 0, -1, -1};
    // Without padding each inner table has the full width of its column to itself.
    pdf::TableStyle style{
        pdf::VAlignCommand{all, pdf::VAlign::top},
        pdf::PaddingCommand{all, pdf::Side::left, 0.0},
        pdf::PaddingCommand{all, pdf::Side::right, 0.0},
        pdf::PaddingCommand{all, pdf::Side::top, 0.0},
        pdf::PaddingCommand{all, pdf::Side::bottom, 0.0},
    };
    std::vector<std::vector<pdf::Cell>> rows{
        {pdf::Cell(std::move(left)), pdf::Cell(""), pdf::Cell(std::move(right))}};
    // The empty middle cell is the gutter. The three shares add up to 1: a width of 500 pt splits
    // into 320, 20 and 160.
    return pdf::Table(std::move(rows), {0.64 * width, 0.04 * width, 0.32 * width},
                      std::move(style));
}

void footer(pdf::Canvas& canvas, const pdf::PageContext& page) {
    const pdf::PageGeometry& g = page.geometry;
    const double left = g.left_margin;
    const double right = g.page_width - g.right_margin;
    // Paired with restore_state() below, so the colours and line width set here do not leak into
    // other drawing on the page.
    canvas.save_state();
    canvas.stroke_rgb(pdf::hex_color(LINE));
    canvas.line_width(0.5);
    canvas.line(left, kRuleY, right, kRuleY);
    canvas.fill_rgb(pdf::hex_color(MUTED));
    pdf::draw_string(canvas, left, kTextBaseline,
                     std::string(config::APP_NAME) + " \u00B7 Laporan Analisis SWOT",
                     pdf::Font::helvetica, kFooterSize, pdf::TextAnchor::start);
    // Anchored at its end, so a longer page number grows to the left and stays inside the right
    // margin.
    pdf::draw_string(canvas, right, kTextBaseline, "Halaman " + std::to_string(page.page_number),
                     pdf::Font::helvetica, kFooterSize, pdf::TextAnchor::end);
    canvas.restore_state();
}

}  // namespace tralvo::infrastructure::exporters::pdf_report

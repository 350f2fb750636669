/*
 * Builds the PDF section that puts the score totals beside the strategic position. summary()
 * passes the full width to both table builders, and each takes its own fixed share of it, so the
 * two sets of factors have to be changed together. All the figures and the quadrant come from the
 * one result; nothing is recomputed here.
 */
#include "tralvo/infrastructure/exporters/pdf_report_summary.hpp"

#include <array>
#include <string>
#include <utility>

#include "tralvo/infrastructure/exporters/pdf_report_layout.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_palette.hpp"

namespace tralvo::infrastructure::exporters::pdf_report {
namespace {

using Rows = std::vector<std::vector<pdf::Cell>>;

// X and Y are differences and go through signed_num(), unlike the six totals above them, which use
// num().
pdf::Table totals_table(const domain::SwotResult& r, double width, const ReportStyles& styles) {
    // The sigma is U+03A3 and the minus of X and Y is U+2212.
    const std::array<std::pair<const char*, std::string>, 8> lines{{
        {"Kekuatan (\u03A3S)", num(r.total_strength())},
        {"Kelemahan (\u03A3W)", num(r.total_weakness())},
        {"Peluang (\u03A3O)", num(r.total_opportunity())},
        {"Ancaman (\u03A3T)", num(r.total_threat())},
        {"IFAS (\u03A3S + \u03A3W)", num(r.ifas())},
        {"EFAS (\u03A3O + \u03A3T)", num(r.efas())},
        {"X (\u03A3S \u2212 \u03A3W)", signed_num(r.x())},
        {"Y (\u03A3O \u2212 \u03A3T)", signed_num(r.y())},
    }};
    Rows rows{{pdf::Paragraph("Kategori", styles.cell_header),
               pdf::Paragraph("Total Skor", styles.cell_header)}};
    for (const auto& [label, value] : lines) {
        rows.push_back({pdf::Paragraph(label, styles.cell), pdf::Paragraph(value, styles.cell)});
    }
    // The columns here take 0.42 and 0.22 of the width and position_box() takes 0.32, which leaves
    // 0.04 unclaimed: at a width of 500 that is 210, 110 and 160, with 20 over.
    return pdf::Table(std::move(rows), {0.42 * width, 0.22 * width}, cell_style(PRIMARY));
}

// One column of four rows, whose three texts are all looked up from the same quadrant, so they
// cannot disagree.
pdf::Table position_box(domain::Quadrant quadrant, double width, const ReportStyles& styles) {
    Rows rows{
        {pdf::Paragraph("Posisi Strategi", styles.cell_header)},
        {pdf::Paragraph(std::string(domain::label(quadrant)), styles.big_value)},
        {pdf::Paragraph("Rekomendasi utama: " + std::string(domain::strategy(quadrant)),
                        styles.cell)},
        {pdf::Paragraph(std::string(domain::strategy_advice(quadrant)), styles.small)},
    };
    return pdf::Table(std::move(rows), {0.32 * width}, cell_style(ACCENT));
}

}  // namespace

std::vector<pdf::Element> summary(const domain::SwotResult& result, double width,
                                  const ReportStyles& styles) {
    return {
        pdf::Paragraph("Ringkasan Hasil", styles.heading),
        side_by_side(totals_table(result, width, styles),
                     position_box(result.quadrant(), width, styles), width),
        pdf::Spacer{1.0, 8.0},
    };
}

}  // namespace tralvo::infrastructure::exporters::pdf_report

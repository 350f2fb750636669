/*
 * Joins each computed score with its factor's name and lays the pairs out as one table. The result
 * supplies ids, categories and numbers, the project only the names. Header texts, column shares
 * and the cells of each row are matched by position, so a new column needs a change in all three
 * places.
 */
#include "tralvo/infrastructure/exporters/pdf_report_scores.hpp"

#include <array>
#include <string>
#include <utility>

#include "tralvo/infrastructure/exporters/pdf_report_palette.hpp"
#include "tralvo/infrastructure/pdf/markup.hpp"

namespace tralvo::infrastructure::exporters::pdf_report {
namespace {

constexpr std::array<const char*, 6> kHeaders{"Kode",  "Kategori", "Faktor",
                                              "Bobot", "Rating",   "Skor"};
// Fractions of the table width that add up to 1. At 500 pt the columns are 35, 80, 225, 55, 55 and
// 50 pt wide.
constexpr std::array<double, 6> kColumnShares{0.07, 0.16, 0.45, 0.11, 0.11, 0.10};

}  // namespace

std::vector<pdf::Element> score_table(const domain::Project& project,
                                      const domain::SwotResult& result, double width,
                                      const ReportStyles& styles) {
    std::vector<std::vector<pdf::Cell>> rows;
    // Room for the header row and every score, so adding rows does not reallocate and `head` stays
    // a valid reference.
    rows.reserve(result.scores().size() + 1);
    std::vector<pdf::Cell>& head = rows.emplace_back();
    for (const char* text : kHeaders)
        head.emplace_back(pdf::Paragraph(text, styles.cell_header));

    for (const domain::FactorScore& score : result.scores()) {
        // An unknown id throws here and abandons the whole section; no row is skipped.
        const domain::Factor& factor = project.find_factor(score.factor_id());
        // Texts are escaped because a "&" or "<" in a factor name would be read as mark-up. The
        // numbers need no escaping and are set flush right.
        rows.push_back({
            pdf::Paragraph(pdf::escape_markup(domain::code(score.category())), styles.cell),
            pdf::Paragraph(pdf::escape_markup(domain::label(score.category())), styles.cell),
            pdf::Paragraph(pdf::escape_markup(factor.name), styles.cell),
            pdf::Paragraph(num(score.weight()), styles.cell_right),
            pdf::Paragraph(num(score.rating()), styles.cell_right),
            pdf::Paragraph(num(score.score()), styles.cell_right),
        });
    }

    std::vector<double> widths;
    for (const double share : kColumnShares)
        widths.push_back(share * width);
    // The final argument of the table is the number of header rows to repeat. A result without
    // scores still gives a table, with the header row alone.
    return {
        pdf::Paragraph("Skor Tiap Faktor", styles.heading),
        pdf::Table(std::move(rows), std::move(widths), cell_style(PRIMARY), 1),
        pdf::Spacer{1.0, 8.0},
    };
}

}  // namespace tralvo::infrastructure::exporters::pdf_report

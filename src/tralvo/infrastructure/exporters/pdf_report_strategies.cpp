/*
 * Walks CELLS in its fixed order and gives every cell a block, even one without strategies, so the
 * section always shows the full matrix. Title bar and list are separate tables, which lets each
 * have its own cell style.
 */
#include "tralvo/infrastructure/exporters/pdf_report_strategies.hpp"

#include <string>
#include <utility>

#include "tralvo/infrastructure/exporters/pdf_report_palette.hpp"
#include "tralvo/infrastructure/pdf/markup.hpp"

namespace tralvo::infrastructure::exporters::pdf_report {

std::vector<pdf::Element> strategies(const domain::Project& project, double width,
                                     const ReportStyles& styles) {
    std::vector<pdf::Element> section{pdf::Paragraph("Rumusan Strategi", styles.heading)};
    for (const CellInfo& cell : CELLS) {
        // Zebra is off because its rows would start at row 1, and this table has only row 0.
        section.emplace_back(
            pdf::Table({{pdf::Paragraph(pdf::escape_markup(cell.label), styles.cell_header)}},
                       {width}, cell_style(cell.color, {.header = true, .zebra = false})));

        // A cell the project has no entry for and one with an empty list are treated alike: both
        // get the note.
        const std::vector<std::string>* items = project.strategies.find(cell.code);
        if (items != nullptr && !items->empty()) {
            std::vector<std::vector<pdf::Cell>> rows;
            rows.reserve(items->size());
            for (std::size_t i = 0; i < items->size(); ++i) {
                // Numbering starts again at 1 in each cell. The escaped text follows the number,
                // as in "1. " and the first strategy.
                rows.push_back({pdf::Paragraph(
                    std::to_string(i + 1) + ". " + pdf::escape_markup((*items)[i]), styles.body)});
            }
            // With the header off, cell_style() does not use the colour passed, so the list has a
            // grid but no fill.
            section.emplace_back(
                pdf::Table(std::move(rows), {width}, cell_style(cell.color, {.header = false})));
        } else {
            section.emplace_back(
                pdf::Paragraph("Belum ada strategi yang dirumuskan.", styles.small));
        }
        section.emplace_back(pdf::Spacer{1.0, 6.0});
    }
    return section;
}

}  // namespace tralvo::infrastructure::exporters::pdf_report

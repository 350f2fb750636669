/*
 * Builds the title block from project data and the creation time. Every paragraph is parsed as
 * mark-up, so text that comes from the project is escaped first, while the fixed texts and
 * separators go in as they are.
 */
#include "tralvo/infrastructure/exporters/pdf_report_header.hpp"

#include <fmt/format.h>

#include "tralvo/infrastructure/exporters/pdf_report_palette.hpp"
#include "tralvo/infrastructure/pdf/markup.hpp"
#include "tralvo/text/whitespace.hpp"

namespace tralvo::infrastructure::exporters::pdf_report {
namespace {

// A middle dot between no-break spaces, in the paragraph mark-up.
constexpr std::string_view kSeparator = " &nbsp;\u00B7&nbsp; ";

}  // namespace

// std::tm counts months from 0 and years from 1900: tm_mon 0 and tm_year 126 give "Januari 2026".
// A tm_mon outside 0 to 11 makes at() throw std::out_of_range.
std::string creation_text(const std::tm& local) {
    return fmt::format("{} {} {:04}, {:02}:{:02}", local.tm_mday, BULAN.at(local.tm_mon),
                       local.tm_year + 1900, local.tm_hour, local.tm_min);
}

std::vector<pdf::Element> header(const domain::Project& project, const ReportStyles& styles,
                                 const std::tm& created) {
    // Only the scale label is escaped, not the finished line: escaping the whole would turn the
    // &nbsp; entities of kSeparator into visible text.
    const std::string meta =
        fmt::format("Dibuat: {}{}Faktor: {}{}Ahli: {}{}Skala: {}", creation_text(created),
                    kSeparator, project.factors.size(), kSeparator, project.experts.size(),
                    kSeparator, pdf::escape_markup(domain::label(project.rating_scale)));
    std::vector<pdf::Element> block{
        pdf::Paragraph(pdf::escape_markup(project.name), styles.title),
        pdf::Paragraph("Laporan Analisis SWOT Kuantitatif \u00B7 IFAS / EFAS", styles.subtitle),
        pdf::Paragraph(meta, styles.meta),
    };
    // Stripping serves the test only. A description of nothing but white space is left out along
    // with its gap; any other is passed on with its outer white space.
    if (!text::strip_view(project.description).empty()) {
        block.emplace_back(pdf::Spacer{1.0, 4.0});
        block.emplace_back(pdf::Paragraph(pdf::escape_markup(project.description), styles.body));
    }
    block.emplace_back(pdf::Spacer{1.0, 10.0});
    return block;
}

}  // namespace tralvo::infrastructure::exporters::pdf_report

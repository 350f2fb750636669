/*
 * Assembles the report by calling each section builder once and joining the results in reading
 * order. One set of styles and one page text width are made up front and handed to the sections
 * that need them, which keeps their look and column widths in step. The order of the append()
 * calls is the order on paper.
 */
#include "tralvo/infrastructure/exporters/pdf_report_document.hpp"

#include <iterator>
#include <string>
#include <vector>

#include "tralvo/config/constants.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_header.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_layout.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_quadrant.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_scores.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_strategies.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_summary.hpp"

namespace tralvo::infrastructure::exporters::pdf_report {
namespace {

// Takes the section by value, so a builder's temporary lands here directly and its elements, whole
// tables among them, are moved into the story instead of copied.
void append(pdf::Story& story, std::vector<pdf::Element> section) {
    story.insert(story.end(), std::make_move_iterator(section.begin()),
                 std::make_move_iterator(section.end()));
}

}  // namespace

pdf::Story report_story(const domain::Project& project, const domain::SwotResult& result,
                        const std::tm& created) {
    const ReportStyles s = styles();
    const double width = PAGE.text_width();
    pdf::Story story;
    append(story, header(project, s, created));
    append(story, summary(result, width, s));
    append(story, quadrant(result, s));
    append(story, score_table(project, result, width, s));
    // The strategy texts come from the project alone; the computed result plays no part in this
    // section.
    append(story, strategies(project, width, s));
    story.emplace_back(pdf::Spacer{1.0, 4.0});
    return story;
}

pdf::DocumentInfo report_info(const domain::Project& project) {
    // The name goes in unescaped, unlike in header(), where it becomes part of paragraph mark-up.
    return {"Laporan SWOT \u2014 " + project.name, std::string(config::APP_NAME)};
}

}  // namespace tralvo::infrastructure::exporters::pdf_report

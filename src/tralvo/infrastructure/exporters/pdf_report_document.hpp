#pragma once

// The whole report of one project as the layout engine takes it: the story
// of all five sections and the document's information entries.

#include <ctime>

#include "tralvo/domain/project.hpp"
#include "tralvo/domain/value_objects.hpp"
#include "tralvo/infrastructure/pdf/haru_canvas.hpp"
#include "tralvo/infrastructure/pdf/story.hpp"

namespace tralvo::infrastructure::exporters::pdf_report {

// Title block, summary, quadrant map, score table and strategies, then a
// 4 pt gap, for the text width of the report's page. `created` is the local
// time the report is dated with.
pdf::Story report_story(const domain::Project& project, const domain::SwotResult& result,
                        const std::tm& created);

// Title "Laporan SWOT — " with the project name as stored, and the program
// as the author.
pdf::DocumentInfo report_info(const domain::Project& project);

}  // namespace tralvo::infrastructure::exporters::pdf_report

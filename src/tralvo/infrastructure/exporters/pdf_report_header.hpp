#pragma once

// The report's title block: the project name, a fixed subtitle, the line of
// creation date, counts and rating scale, and the description when there is
// one.

#include <ctime>
#include <string>
#include <vector>

#include "tralvo/domain/project.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_styles.hpp"
#include "tralvo/infrastructure/pdf/story.hpp"

namespace tralvo::infrastructure::exporters::pdf_report {

// A local time as the report dates itself: "5 Januari 2026, 09:07", the day
// without a leading zero, the time on the 24-hour clock.
std::string creation_text(const std::tm& local);

// The block, ending in a 10 pt gap; `created` is the local time of the
// export.
std::vector<pdf::Element> header(const domain::Project& project, const ReportStyles& styles,
                                 const std::tm& created);

}  // namespace tralvo::infrastructure::exporters::pdf_report

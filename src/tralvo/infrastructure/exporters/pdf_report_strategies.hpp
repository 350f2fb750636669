#pragma once

// The section "Rumusan Strategi": each matrix cell, in the order SO, WO, ST,
// WT, as a title bar in the cell's colour over its numbered strategy texts.

#include <vector>

#include "tralvo/domain/project.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_styles.hpp"
#include "tralvo/infrastructure/pdf/story.hpp"

namespace tralvo::infrastructure::exporters::pdf_report {

// The heading, then per cell its title bar, its list (or a note that it has
// none) and a 6 pt gap.
std::vector<pdf::Element> strategies(const domain::Project& project, double width,
                                     const ReportStyles& styles);

}  // namespace tralvo::infrastructure::exporters::pdf_report

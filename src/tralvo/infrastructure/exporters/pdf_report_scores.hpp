#pragma once

// The section "Skor Tiap Faktor": one row per factor with its aggregated
// weight, rating and score, in the result's order.

#include <vector>

#include "tralvo/domain/project.hpp"
#include "tralvo/domain/value_objects.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_styles.hpp"
#include "tralvo/infrastructure/pdf/story.hpp"

namespace tralvo::infrastructure::exporters::pdf_report {

// The heading, the table (its header row repeated on every page it runs
// on) and an 8 pt gap. A score whose factor the project lacks throws the
// project's NotFoundError.
std::vector<pdf::Element> score_table(const domain::Project& project,
                                      const domain::SwotResult& result, double width,
                                      const ReportStyles& styles);

}  // namespace tralvo::infrastructure::exporters::pdf_report

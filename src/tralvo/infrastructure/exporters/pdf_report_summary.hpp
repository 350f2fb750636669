#pragma once

// The section "Ringkasan Hasil": the table of category totals and derived
// scores, and beside it the box of the strategic position.

#include <vector>

#include "tralvo/domain/value_objects.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_styles.hpp"
#include "tralvo/infrastructure/pdf/story.hpp"

namespace tralvo::infrastructure::exporters::pdf_report {

// The heading, both tables side by side across `width`, and an 8 pt gap.
// The box shows the quadrant the result carries.
std::vector<pdf::Element> summary(const domain::SwotResult& result, double width,
                                  const ReportStyles& styles);

}  // namespace tralvo::infrastructure::exporters::pdf_report

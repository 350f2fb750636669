#pragma once

// The section "Peta Kuadran": the 2 × 2 map of the strategy cells with a dot
// at the project's position, the position in words and a note on the axes.

#include <string>
#include <vector>

#include "tralvo/domain/value_objects.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_styles.hpp"
#include "tralvo/infrastructure/pdf/drawing.hpp"
#include "tralvo/infrastructure/pdf/story.hpp"

namespace tralvo::infrastructure::exporters::pdf_report {

// "Posisi (X, Y) = (+0,6667, +0,5833) · Kuadran I — Agresif (SO)".
std::string position_line(const domain::SwotResult& result);

// The 260 × 260 pt map. Positive x lies right of the centre, positive y
// above it; the dot's distance from the centre is scaled so that the larger
// of |x| and |y| (at least 0.5) reaches 111.8 / 1.2 pt.
pdf::Drawing quadrant_drawing(const domain::SwotResult& result);

// The heading, the map centred in a one-cell table, the position line and
// the axis note.
std::vector<pdf::Element> quadrant(const domain::SwotResult& result, const ReportStyles& styles);

}  // namespace tralvo::infrastructure::exporters::pdf_report

#pragma once

// The report's page: A4 with 1.6 cm margins, the footer drawn on every page,
// and the two-column layout that sets two tables side by side.

#include "tralvo/infrastructure/pdf/canvas.hpp"
#include "tralvo/infrastructure/pdf/frame_flow.hpp"
#include "tralvo/infrastructure/pdf/page_geometry.hpp"
#include "tralvo/infrastructure/pdf/table.hpp"

namespace tralvo::infrastructure::exporters::pdf_report {

inline constexpr double MARGIN = 1.6 * pdf::kCm;
inline constexpr pdf::PageGeometry PAGE = pdf::PageGeometry::a4(MARGIN);

// `left` in the first 64 % of `width`, `right` in the last 32 %, both at the
// top of a one-row table without grid, padding or background.
pdf::Table side_by_side(pdf::Table left, pdf::Table right, double width);

// Below the bottom margin: a thin rule, the program's name with
// "Laporan Analisis SWOT" on the left and "Halaman N" on the right.
void footer(pdf::Canvas& canvas, const pdf::PageContext& page);

}  // namespace tralvo::infrastructure::exporters::pdf_report

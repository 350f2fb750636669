/*
 * Draws the quadrant map and wraps it in a section with its captions. The map is built in layers,
 * squares first, then edges and centre lines, then the dot and its label, and each layer covers
 * the ones before it. The dot and the position line both read x and y from the same result, so
 * picture and text agree. Coordinates are in points from the map's bottom left corner.
 */
#include "tralvo/infrastructure/exporters/pdf_report_quadrant.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "tralvo/infrastructure/exporters/pdf_report_palette.hpp"
#include "tralvo/infrastructure/pdf/color.hpp"

namespace tralvo::infrastructure::exporters::pdf_report {
namespace {

using pdf::hex_color;

constexpr double kSide = 260.0;
constexpr double kCentre = 130.0;
// Lower limit for the span. It keeps the scale above zero for a project at (0, 0), and keeps small
// values near the centre instead of stretching them outwards.
constexpr double kMinSpan = 0.5;
constexpr double kMargin = 1.2;
constexpr double kReach = 111.8;  // points per unit of value / scale
constexpr std::string_view kDotColor = "#111827";

// A square of the map, as left, bottom, right, top.
struct Square {
    // Needed because the painting order differs from the order of CELLS, where WO is 1 and ST is
    // 2.
    std::size_t cell;  // index into CELLS
    double left;
    double bottom;
    double right;
    double top;
};

// Painted in this order: SO top right, ST bottom right, WO top left, WT
// bottom left.
constexpr std::array<Square, 4> kSquares{{
    {0, kCentre, kCentre, kSide, kSide},
    {2, kCentre, 0.0, kSide, kCentre},
    {1, 0.0, kCentre, kCentre, kSide},
    {3, 0.0, 0.0, kCentre, kCentre},
}};

// Fills the square in its cell's colour and centres two white texts on it. For SO the middle is at
// (195, 195), which puts the code at height 201 and the short label at 185.
void add_square(pdf::Drawing& d, const Square& square) {
    const CellInfo& cell = CELLS[square.cell];
    const double mid_x = (square.left + square.right) / 2.0;
    const double mid_y = (square.bottom + square.top) / 2.0;
    d.add(pdf::Rect{square.left, square.bottom, square.right - square.left,
                    square.top - square.bottom, hex_color(cell.color)});
    d.add(pdf::String{mid_x, mid_y + 6.0, std::string(cell.code), pdf::Font::helvetica_bold, 13.0,
                      pdf::kWhite, pdf::TextAnchor::middle});
    d.add(pdf::String{mid_x, mid_y - 10.0, std::string(cell.short_label), pdf::Font::times_roman,
                      8.0, pdf::kWhite, pdf::TextAnchor::middle});
}

}  // namespace

// The quadrant is taken from the result, not worked out from the signs shown, so a value that
// rounds to zero cannot change it.
std::string position_line(const domain::SwotResult& result) {
    const domain::Quadrant q = result.quadrant();
    return "Posisi (X, Y) = (" + signed_num(result.x()) + ", " + signed_num(result.y()) +
           ") \u00B7 Kuadran " + std::string(domain::code(q)) + " \u2014 " +
           std::string(domain::label(q));
}

pdf::Drawing quadrant_drawing(const domain::SwotResult& result) {
    pdf::Drawing d(kSide, kSide);
    for (const Square& square : kSquares)
        add_square(d, square);

    // The outer left and bottom edges.
    d.add(pdf::Line{0.0, 0.0, 0.0, kSide, pdf::kWhite, 1.0, {}});
    d.add(pdf::Line{0.0, 0.0, kSide, 0.0, pdf::kWhite, 1.0, {}});
    const pdf::Color centre_lines = hex_color(TEXT);
    // Dashed, 3 pt on and 3 pt off; these are the axes, crossing where x and y are both 0.
    d.add(pdf::Line{kCentre, 0.0, kCentre, kSide, centre_lines, 0.7, {3, 3}});
    d.add(pdf::Line{0.0, kCentre, kSide, kCentre, centre_lines, 0.7, {3, 3}});

    const double x = result.x();
    const double y = result.y();
    // One scale serves both axes, so the direction from the centre is kept. For (0.6667, 0.5833)
    // it is about 0.8, which puts the dot near (223.2, 211.5). For (0.1, 0) the minimum applies,
    // the scale is 0.6 and px is about 148.6.
    const double scale = std::max({std::abs(x), std::abs(y), kMinSpan}) * kMargin;
    const double px = kCentre + (x / scale) * kReach;
    const double py = kCentre + (y / scale) * kReach;
    const pdf::Color dot = hex_color(kDotColor);
    // Added last so that no square or line covers it. Its centre lies at most about 93.2 pt from
    // the middle along either axis, so with its radius of 6 it stays well inside the 130 pt half
    // side.
    d.add(pdf::Circle{px, py, 6.0, dot, pdf::kWhite, 1.5});
    d.add(pdf::String{px, py + 10.0, "Posisi", pdf::Font::helvetica_bold, 8.0, dot,
                      pdf::TextAnchor::middle});
    return d;
}

std::vector<pdf::Element> quadrant(const domain::SwotResult& result, const ReportStyles& styles) {
    pdf::Drawing map = quadrant_drawing(result);
    // Read before `map` is moved into the cell below. The single column is exactly as wide as the
    // drawing.
    const double width = map.width();
    pdf::Table framed({{pdf::Cell(std::move(map))}}, {width},
                      {pdf::AlignCommand{{0, 0, -1, -1}, pdf::Alignment::centre}});
    return {
        pdf::Paragraph("Peta Kuadran", styles.heading),
        std::move(framed),
        pdf::Paragraph(position_line(result), styles.meta),
        pdf::Paragraph("Sumbu X = \u03A3S \u2212 \u03A3W (internal), sumbu Y = \u03A3O \u2212 "
                       "\u03A3T (eksternal). Titik menandai posisi proyek pada bidang tersebut.",
                       styles.small),
    };
}

}  // namespace tralvo::infrastructure::exporters::pdf_report

#pragma once

// The fixed colours and texts the report's sections share: the palette, the
// three tables of the strategy cells and the month names of the date line.

#include <array>
#include <string_view>

#include "tralvo/domain/strategy_cells.hpp"

namespace tralvo::infrastructure::exporters::pdf_report {

// Colours as "#" and six hexadecimal digits.
inline constexpr std::string_view PRIMARY = "#86198f";  // title, headings, table headers
inline constexpr std::string_view ACCENT = "#a21caf";   // header of the position box
inline constexpr std::string_view TEXT = "#1a1a2e";     // body text, the map's centre lines
inline constexpr std::string_view MUTED = "#6c6c8a";    // subtitle, meta, small text, footer
inline constexpr std::string_view LINE = "#d1d1d9";     // table grids, the footer rule
inline constexpr std::string_view ZEBRA = "#faf5fc";    // every second table row

// What the report shows of one strategy cell.
struct CellInfo {
    std::string_view code;         // "SO", "WO", "ST", "WT"
    std::string_view color;        // fill of its map square and its title bar
    std::string_view label;        // title of its strategy block
    std::string_view short_label;  // on its map square
};

// In the order of STRATEGY_CELLS. The labels carry the em dash U+2014 and
// the multiplication sign U+00D7.
inline constexpr std::array<CellInfo, 4> CELLS{{
    {"SO", "#10b981", "SO \u2014 Agresif (Kekuatan \u00D7 Peluang)", "Agresif"},
    {"WO", "#3b82f6", "WO \u2014 Turn-around (Kelemahan \u00D7 Peluang)", "Turn-around"},
    {"ST", "#f59e0b", "ST \u2014 Diversifikasi (Kekuatan \u00D7 Ancaman)", "Diversifikasi"},
    {"WT", PRIMARY, "WT \u2014 Defensif (Kelemahan \u00D7 Ancaman)", "Defensif"},
}};
static_assert(CELLS[0].code == domain::STRATEGY_CELLS[0] &&
              CELLS[1].code == domain::STRATEGY_CELLS[1] &&
              CELLS[2].code == domain::STRATEGY_CELLS[2] &&
              CELLS[3].code == domain::STRATEGY_CELLS[3]);

// Month m is BULAN[m - 1].
inline constexpr std::array<std::string_view, 12> BULAN{
    "Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
    "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};

}  // namespace tralvo::infrastructure::exporters::pdf_report

#pragma once

// The four cells of the strategy matrix as the matrix page knows them: the
// code that projects store for each, its title in the strategy editor and
// its colour on the quadrant map and in the editor's swatch (the palette's
// cell colours, the same in both themes).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "tralvo/domain/strategy_cells.hpp"
#include "tralvo/presentation/theme.hpp"

namespace tralvo::presentation {

// In the order in which projects hold the cells and the editor shows them.
enum class StrategyCell { SO, WO, ST, WT };
inline constexpr std::array EDITOR_CELLS{StrategyCell::SO, StrategyCell::WO, StrategyCell::ST,
                                         StrategyCell::WT};

// The code that projects and files store: "SO", "WO", "ST" or "WT".
constexpr std::string_view code(StrategyCell cell) noexcept {
    return domain::STRATEGY_CELLS[static_cast<std::size_t>(cell)];
}
static_assert(code(StrategyCell::SO) == "SO" && code(StrategyCell::WO) == "WO" &&
              code(StrategyCell::ST) == "ST" && code(StrategyCell::WT) == "WT");

// The cell's title in the strategy editor.
constexpr std::string_view cell_title(StrategyCell cell) noexcept {
    switch (cell) {
        case StrategyCell::WO:
            return "WO \u2014 Turn-around (Kelemahan \u00d7 Peluang)";
        case StrategyCell::ST:
            return "ST \u2014 Diversifikasi (Kekuatan \u00d7 Ancaman)";
        case StrategyCell::WT:
            return "WT \u2014 Defensif (Kelemahan \u00d7 Ancaman)";
        case StrategyCell::SO:
            break;
    }
    return "SO \u2014 Agresif (Kekuatan \u00d7 Peluang)";
}

// The cell's fill on the quadrant map and its swatch in the editor.
inline const std::string& cell_color(const Palette& colors, StrategyCell cell) noexcept {
    switch (cell) {
        case StrategyCell::WO:
            return colors.cell_wo;
        case StrategyCell::ST:
            return colors.cell_st;
        case StrategyCell::WT:
            return colors.cell_wt;
        case StrategyCell::SO:
            break;
    }
    return colors.cell_so;
}

}  // namespace tralvo::presentation

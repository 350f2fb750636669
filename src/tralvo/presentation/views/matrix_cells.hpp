#pragma once

// The four cells of the strategy matrix as the matrix page shows them: the
// fill colour of each on the quadrant map (the same in both themes) and the
// title of each in the strategy editor.

#include <array>
#include <string_view>

namespace tralvo::presentation {

struct CellText {
    std::string_view cell;  // "SO", "WO", "ST" or "WT"
    std::string_view text;
};

// In the map's drawing order: SO, ST, WO, WT.
inline constexpr std::array<CellText, 4> CELL_COLORS{{
    {"SO", "#10b981"},
    {"ST", "#f59e0b"},
    {"WO", "#3b82f6"},
    {"WT", "#86198f"},
}};

// In the editor's order: SO, WO, ST, WT.
inline constexpr std::array<CellText, 4> CELL_LABELS{{
    {"SO", "SO \u2014 Agresif (Kekuatan \u00d7 Peluang)"},
    {"WO", "WO \u2014 Turn-around (Kelemahan \u00d7 Peluang)"},
    {"ST", "ST \u2014 Diversifikasi (Kekuatan \u00d7 Ancaman)"},
    {"WT", "WT \u2014 Defensif (Kelemahan \u00d7 Ancaman)"},
}};

// The text of `cell` in `table`; "" for a code that is not there.
constexpr std::string_view cell_text(const std::array<CellText, 4>& table,
                                     std::string_view cell) noexcept {
    for (const CellText& entry : table)
        if (entry.cell == cell) return entry.text;
    return {};
}

}  // namespace tralvo::presentation

#pragma once

// The cells of the strategy matrix.

#include <array>
#include <string_view>

namespace tralvo::domain {

// The cell codes in the order in which projects hold them and files and
// pages go through them (not the quadrant order SO, ST, WO, WT).
inline constexpr std::array<std::string_view, 4> STRATEGY_CELLS{"SO", "WO", "ST", "WT"};

}  // namespace tralvo::domain

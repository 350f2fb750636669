#pragma once

// The program's quadrant logo, computed pixel by pixel: four coloured
// squares in a 2 x 2 grid on a dark tile with rounded corners, transparent
// outside the tile.

#include <array>
#include <string_view>

#include "tralvo/platform/stock_icon.hpp"

namespace tralvo::presentation {

// The colours of the logo's four squares: top left, top right, bottom left,
// bottom right. The sidebar draws its logo in them too.
inline constexpr std::array<std::string_view, 4> BRAND_COLORS{"#86198f", "#3b82f6", "#f59e0b",
                                                              "#10b981"};

}  // namespace tralvo::presentation

namespace tralvo::presentation::detail {

// The logo at `size` x `size` pixels, as RGBA bytes, top row first. Every
// length is computed in double precision and nothing is rounded. Throws
// std::invalid_argument for a size below 1.
platform::RgbaImage brand_pixels(int size);

// Whether pixel (x, y) lies in the square of side `size` whose corners are
// rounded with `radius`; a pixel at exactly the radius counts as inside.
bool inside_rounded(int x, int y, int size, double radius);

}  // namespace tralvo::presentation::detail

/*
 * Computes the logo into an RGBA buffer, deciding for each pixel between transparent, the tile
 * colour and one of four square colours. The square colours are parsed from BRAND_COLORS at
 * compile time.
 */
#include "tralvo/presentation/icons/brand_logo.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace tralvo::presentation::detail {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb kTile{17, 24, 39};  // #111827

// Takes 0-9 and lower-case a-f only; 'f' gives 'f' - 'a' + 10 = 15.
constexpr std::uint8_t hex_digit(char c) {
    return static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10);
}
// "#rrggbb", lower case.
constexpr Rgb rgb(std::string_view hex) {
    const auto byte = [hex](std::size_t at) {
        return static_cast<std::uint8_t>(hex_digit(hex[at]) * 16 + hex_digit(hex[at + 1]));
    };
    return {byte(1), byte(3), byte(5)};
}

constexpr std::array<Rgb, 4> kBrandColors{rgb(BRAND_COLORS[0]), rgb(BRAND_COLORS[1]),
                                          rgb(BRAND_COLORS[2]), rgb(BRAND_COLORS[3])};
// Checks the parser during compilation: "#86198f" gives 8 * 16 + 6 = 134, 1 * 16 + 9 = 25 and 8 *
// 16 + 15 = 143.
static_assert(kBrandColors[0].r == 134 && kBrandColors[0].g == 25 && kBrandColors[0].b == 143);

}  // namespace

bool inside_rounded(int x, int y, int size, double radius) {
    const double px = x;
    const double py = y;
    // The pixel is clamped to the inner square from radius to far, and its distance to that
    // nearest point is compared with the radius. With size 32 and radius 6.4, (0, 0) clamps to
    // (6.4, 6.4): 81.92 exceeds 40.96, so it is outside.
    const double far = size - 1 - radius;
    const double cx = std::min(std::max(px, radius), far);
    const double cy = std::min(std::max(py, radius), far);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
}

platform::RgbaImage brand_pixels(int size) {
    if (size < 1) throw std::invalid_argument("ukuran ikon tidak sah");
    const double s = size;
    const double radius = s * 0.2;
    const double pad = s * 0.14;
    const double gap = s * 0.07;
    // For size 32, pad is 4.48, gap 2.24, cell 10.4 and second 17.12, so the squares cover pixels
    // 5 to 14 and 18 to 27.
    const double cell = (s - 2 * pad - gap) / 2;
    const double second = pad + cell + gap;
    const std::array<std::array<double, 2>, 4> corners{{
        {pad, pad},
        {second, pad},
        {pad, second},
        {second, second},
    }};

    platform::RgbaImage image{size, size, {}};
    image.pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!inside_rounded(x, y, size, radius)) {
                // Transparent pixels are written too, which keeps the buffer at size * size * 4
                // bytes.
                image.pixels.insert(image.pixels.end(), {0, 0, 0, 0});
                continue;
            }
            Rgb color = kTile;
            for (std::size_t i = 0; i < corners.size(); ++i) {
                const auto [sx, sy] = corners[i];
                if (sx <= x && x < sx + cell && sy <= y && y < sy + cell) {
                    color = kBrandColors[i];
                    break;
                }
            }
            image.pixels.insert(image.pixels.end(), {color.r, color.g, color.b, 255});
        }
    }
    return image;
}

}  // namespace tralvo::presentation::detail

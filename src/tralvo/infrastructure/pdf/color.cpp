/*
 * Turns a colour string into three fractions, reading two digits per channel and rejecting the
 * whole string on one bad digit.
 */
#include "tralvo/infrastructure/pdf/color.hpp"

#include <stdexcept>
#include <string>

namespace tralvo::infrastructure::pdf {
namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Color hex_color(std::string_view hex) {
    double channels[3] = {};
    bool valid = hex.size() == 7 && hex[0] == '#';
    // The length test already in `valid` guards the loop, keeping the indexes within hex[6].
    for (int i = 0; valid && i < 3; ++i) {
        const int high = hex_digit(hex[1 + 2 * i]);
        const int low = hex_digit(hex[2 + 2 * i]);
        valid = high >= 0 && low >= 0;
        // "86" gives 8 * 16 + 6 = 134, stored as 134 / 255.
        channels[i] = (high * 16 + low) / 255.0;
    }
    if (!valid) throw std::invalid_argument("not a #rrggbb colour: " + std::string(hex));
    return Color{channels[0], channels[1], channels[2]};
}

}  // namespace tralvo::infrastructure::pdf

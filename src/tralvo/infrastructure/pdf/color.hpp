#pragma once

// Colours of the PDF engine, as RGB fractions from 0 to 1.

#include <string_view>

namespace tralvo::infrastructure::pdf {

struct Color {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kBlack{0.0, 0.0, 0.0};
inline constexpr Color kWhite{1.0, 1.0, 1.0};

// A colour written as "#" and six hexadecimal digits ("#86198f"); each pair is
// divided by 255. Any other text throws std::invalid_argument.
Color hex_color(std::string_view hex);

}  // namespace tralvo::infrastructure::pdf

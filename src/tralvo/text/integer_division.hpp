#pragma once

// Whole-number division that rounds toward negative infinity, as Python's
// "//" does: floor_div(-7, 2) is -4, where C++'s "/" gives -3.

#include <cstdint>

namespace tralvo::text {

constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) noexcept {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace tralvo::text

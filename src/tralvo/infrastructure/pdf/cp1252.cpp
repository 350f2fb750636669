/*
 * Converts between code points and CP1252 bytes. Printable ASCII and 0xA0..0xFF pass through
 * unchanged in both directions. The range between them uses one shared table, searched one way and
 * indexed the other, so both directions agree.
 */
#include "tralvo/infrastructure/pdf/cp1252.hpp"

#include <array>

namespace tralvo::infrastructure::pdf {
namespace {

// Bytes 0x80..0x9F; zero marks the five bytes CP1252 leaves unused.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

std::optional<unsigned char> to_cp1252(char32_t c) noexcept {
    if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<unsigned char>(c);
    }
    // Has to precede the search: zero marks unused slots, so U+0000 would otherwise match index 1
    // and return 0x81.
    if (c < 0x100) return std::nullopt;
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

char32_t from_cp1252(unsigned char byte) noexcept {
    if ((byte >= 0x20 && byte <= 0x7E) || byte >= 0xA0) return byte;
    if (byte >= 0x80 && byte <= 0x9F && kHighControls[byte - 0x80] != 0) {
        return kHighControls[byte - 0x80];
    }
    return 0xFFFD;
}

}  // namespace tralvo::infrastructure::pdf

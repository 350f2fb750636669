#pragma once

// Eight bytes of a text at a time: the JSON writer and the check of written
// text look for the few bytes that need a closer look this way.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tralvo::utils::byte_words {

inline constexpr std::uint64_t kOnes = 0x0101010101010101u;
inline constexpr std::uint64_t kHighs = 0x8080808080808080u;

// The `count` bytes from `at`, up to eight, the first in the lowest byte;
// the bytes past `count` are zero.
inline std::uint64_t load(const char* at, std::size_t count) noexcept {
    std::uint64_t word = 0;
    if (count >= 8) {
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    for (std::size_t i = 0; i < count; ++i)
        word |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
    return word;
}

// The high bit of each byte of `word` below `limit` (at most 0x80); exact for
// the lowest byte marked, which is what a search asks.
constexpr std::uint64_t below(std::uint64_t word, unsigned limit) noexcept {
    return (word - kOnes * limit) & ~word & kHighs;
}

// The high bit of each byte that is `byte`, exact for the lowest one marked.
constexpr std::uint64_t equal(std::uint64_t word, unsigned char byte) noexcept {
    return below(word ^ (kOnes * byte), 1);
}

// The high bit of each byte from 0x80 up.
constexpr std::uint64_t high(std::uint64_t word) noexcept {
    return word & kHighs;
}

}  // namespace tralvo::utils::byte_words

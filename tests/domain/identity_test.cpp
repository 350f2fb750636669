/*
 * Drives identity creation with scripted bytes instead of random ones, so both the formatting and
 * the redrawing have exact expected results.
 */
#include "tralvo/domain/identity.hpp"

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tralvo::domain {
namespace {

// Hands out the given 4-byte draws in turn.
RandomBytes draws(std::vector<std::array<unsigned char, 4>> sequence, int& calls) {
    // The counter is held by reference, so it must outlive the source, and the test can read it
    // afterwards. Asking for more draws than were scripted throws through at().
    return [sequence = std::move(sequence), &calls](std::span<std::byte> out) {
        const auto& next = sequence.at(static_cast<std::size_t>(calls++));
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = std::byte{next.at(i)};
    };
}

TEST(Identity, EightLowerCaseHexDigitsOfFourBytes) {
    int calls = 0;
    EXPECT_EQ(new_identity({}, draws({{0xDE, 0xAD, 0xBE, 0xEF}}, calls)), "deadbeef");
    // The counter is also the index of the next draw, so a new script must start from zero.
    calls = 0;
    // Leading zeros are kept, both within a byte and at the front.
    EXPECT_EQ(new_identity({}, draws({{0x00, 0x0A, 0xF0, 0x01}}, calls)), "000af001");
}

TEST(Identity, ATakenIdentityIsDrawnAgain) {
    int calls = 0;
    const std::set<std::string> taken{"00000001", "00000002"};
    const auto source = draws({{0, 0, 0, 1}, {0, 0, 0, 2}, {0, 0, 0, 1}, {0, 0, 0, 3}}, calls);
    EXPECT_EQ(
        new_identity([&](std::string_view id) { return taken.contains(std::string(id)); }, source),
        "00000003");
    // Three refusals and one success: an identity offered twice is refused twice.
    EXPECT_EQ(calls, 4);
}

}  // namespace
}  // namespace tralvo::domain

#include "tralvo/domain/identity.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/secure_random.hpp"

#include "domain_test_helpers.hpp"

namespace tralvo::domain {
namespace {

using testing_helpers::is_identity;

// Hands out the given 4-byte draws in turn.
RandomBytes draws(std::vector<std::array<unsigned char, 4>> sequence, int& calls) {
    return [sequence = std::move(sequence), &calls](std::span<std::byte> out) {
        const auto& next = sequence.at(static_cast<std::size_t>(calls++));
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = std::byte{next.at(i)};
    };
}

TEST(Identity, EightLowerCaseHexDigitsOfFourBytes) {
    int calls = 0;
    EXPECT_EQ(new_identity({}, draws({{0xDE, 0xAD, 0xBE, 0xEF}}, calls)), "deadbeef");
    calls = 0;
    EXPECT_EQ(new_identity({}, draws({{0x00, 0x0A, 0xF0, 0x01}}, calls)), "000af001");
}

TEST(Identity, ATakenIdentityIsDrawnAgain) {
    int calls = 0;
    const std::set<std::string> taken{"00000001", "00000002"};
    const auto source = draws({{0, 0, 0, 1}, {0, 0, 0, 2}, {0, 0, 0, 1}, {0, 0, 0, 3}}, calls);
    EXPECT_EQ(
        new_identity([&](std::string_view id) { return taken.contains(std::string(id)); }, source),
        "00000003");
    EXPECT_EQ(calls, 4);
}

TEST(Identity, ComesFromTheSecureSource) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = new_identity({});
        EXPECT_TRUE(is_identity(id)) << id;
        seen.insert(id);
    }
    EXPECT_GT(seen.size(), 195u);  // 32 random bits: repeats only by rare chance

    // Requests longer than one system call delivers are filled completely.
    std::vector<std::byte> big(100000, std::byte{0});
    secure_random(big);
    EXPECT_GT(std::count_if(big.begin() + 90000, big.end(),
                            [](std::byte b) { return b != std::byte{0}; }),
              9000);
}

}  // namespace
}  // namespace tralvo::domain

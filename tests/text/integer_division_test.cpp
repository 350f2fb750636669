/*
 * Checks that floor_div rounds down for every combination of signs, where the built-in division
 * truncates: -7 / 2 is -3, but floor_div gives -4.
 */
#include "tralvo/text/integer_division.hpp"

#include <gtest/gtest.h>

namespace tralvo::text {
namespace {

TEST(IntegerDivision, FloorDivRoundsTowardNegativeInfinity) {
    const struct {
        std::int64_t a, b, q;
    } cases[] = {
        {7, 2, 3}, {-7, 2, -4}, {7, -2, -4}, {-7, -2, 3},
        {6, 3, 2}, {-6, 3, -2}, {0, 5, 0},   {-1, 3, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(floor_div(c.a, c.b), c.q) << c.a << " // " << c.b;
}

}  // namespace
}  // namespace tralvo::text

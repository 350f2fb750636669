#include "tralvo/domain/calculation.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/neumaier_sum.hpp"

namespace tralvo::domain {
namespace {

using Values = std::vector<double>;
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(NeumaierSum, CompensatesRoundingInItemOrder) {
    const double plain = 0.1 + 0.2 + 0.3;
    EXPECT_NE(plain, 0.6);
    EXPECT_EQ(neumaier_sum(Values{0.1, 0.2, 0.3}), 0.6);
    EXPECT_EQ(neumaier_sum(Values{1e100, 1.0, -1e100}), 1.0);
    EXPECT_EQ(neumaier_sum(Values{}), 0.0);
    EXPECT_EQ(neumaier_sum(Values{2.5}), 2.5);
}

TEST(NeumaierSum, ANonFiniteCompensationLeavesThePlainTotal) {
    // inf - inf makes the compensation not-a-number; the total stays inf.
    EXPECT_EQ(neumaier_sum(Values{kInf, 1.0}), kInf);
    EXPECT_EQ(neumaier_sum(Values{1e308, 1e308}), kInf);
}

TEST(NormalizeGroup, DividesByTheCompensatedTotal) {
    const struct {
        Values in;
        Values out;
    } cases[] = {
        {{2.0, 3.0, 5.0}, {0.2, 0.3, 0.5}},
        {{1.0, 2.0, 1.0}, {0.25, 0.5, 0.25}},
        {{4.0}, {1.0}},
        {{0.0}, {0.0}},
        {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
        {{-1.0, 0.5}, {0.0, 0.0}},  // a negative total also gives zeros
        {{}, {}},
        // 0.1 + 0.2 + 0.3 totals exactly 0.6, so 0.3 becomes exactly 0.5.
        {{0.1, 0.2, 0.3}, {0.1 / 0.6, 0.2 / 0.6, 0.5}},
    };
    for (const auto& c : cases) {
        const Values in = c.in;
        EXPECT_EQ(normalize_group(in), c.out);
        EXPECT_EQ(in, c.in);
    }
}

TEST(AggregateValues, WorkedExamplesAndEdgeCases) {
    using M = AggregationMethod;
    const Values ratings{3.0, 4.0, 2.0};
    const struct {
        Values values;
        M method;
        Values weights;
        double expected;
    } cases[] = {
        {ratings, M::ARITMATIK, {}, 3.0},
        {ratings, M::GEOMETRIS, {}, 2.8844991406148166},  // 24 ** (1/3)
        {ratings, M::TERBOBOT, {1.0, 2.0, 1.0}, 3.25},
        {ratings, M::TERBOBOT, {0.0, 0.0, 0.0}, 3.0},
        {ratings, M::TERBOBOT, {}, 3.0},
        {{3.0, 4.0}, M::TERBOBOT, {1.0, 1.0, 2.0}, 1.75},  // unpaired weights divide
        {ratings, M::TERBOBOT, {2.0}, 3.0},                // unpaired values are left out
        {{0.0, 2.0}, M::TERBOBOT, {0.0, 2.0}, 2.0},
        {ratings, M::ARITMATIK, {5.0, 0.0, 0.0}, 3.0},  // weights ignored
        {ratings, M::GEOMETRIS, {5.0, 0.0, 0.0}, 2.8844991406148166},
        {{2.0, 8.0}, M::GEOMETRIS, {}, 4.0},
        {{3.0, 0.0, 2.0}, M::GEOMETRIS, {}, 0.0},
        {{0.1, 0.2, 0.3}, M::ARITMATIK, {}, 0.6 / 3},  // compensated sum
        {{}, M::ARITMATIK, {1.0}, 0.0},
        {{}, M::GEOMETRIS, {1.0}, 0.0},
        {{}, M::TERBOBOT, {1.0}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << code(c.method) << " of " << c.values.size());
        EXPECT_EQ(aggregate_values(c.values, c.method, c.weights), c.expected);
    }
}

TEST(AggregateValues, GeometricMeanSurvivesProductOverflowAndUnderflow) {
    // 5^400 overflows and 0.01^400 underflows; the mean of the logarithms
    // still gives the panel's common value.
    EXPECT_NEAR(aggregate_values(Values(400, 5.0), AggregationMethod::GEOMETRIS), 5.0, 1e-12);
    EXPECT_NEAR(aggregate_values(Values(400, 0.01), AggregationMethod::GEOMETRIS), 0.01, 1e-15);
    EXPECT_NEAR(aggregate_values(Values(400, 1e10), AggregationMethod::GEOMETRIS), 1e10, 1e-3);
    // A mixed panel whose product overflows: 100 values of 1e10 and 100 of 1e-2.
    Values mixed(100, 1e10);
    mixed.insert(mixed.end(), 100, 1e-2);
    EXPECT_NEAR(aggregate_values(mixed, AggregationMethod::GEOMETRIS), 1e4, 1e-8);
    // An overflowed product times a zero is not-a-number; the zero still wins.
    EXPECT_EQ(aggregate_values(Values{1e300, 1e300, 0.0}, AggregationMethod::GEOMETRIS), 0.0);
}

// Sums of finite values that overflow are taken on values scaled down, so
// means and shares stay finite; sums that do not overflow keep their bits
// (the cases above).
TEST(FiniteSums, HugeValuesGiveFiniteMeansAndShares) {
    constexpr double kMax = std::numeric_limits<double>::max();
    using M = AggregationMethod;
    const struct {
        Values values;
        M method;
        Values weights;
        double expected;
    } means[] = {
        {{1e308, 1e308}, M::ARITMATIK, {}, 1e308},
        {{kMax, kMax, kMax}, M::ARITMATIK, {}, kMax},
        {{1e308, 1e308, 1e308, 0.0}, M::ARITMATIK, {}, 7.5e307},
        {{1e308, 1e308}, M::TERBOBOT, {1.0, 1.0}, 1e308},      // the products overflow
        {{2.0, 4.0}, M::TERBOBOT, {1e308, 1e308}, 3.0},        // the weights' total overflows
        {{4.0}, M::TERBOBOT, {1e308, 1e308}, 2.0},             // an unpaired weight divides
        {{1e200, 1e200}, M::TERBOBOT, {1e200, 3e200}, 1e200},  // both
        {{1e308, 1e308}, M::TERBOBOT, {0.0, 0.0}, 1e308},      // the plain mean
    };
    for (const auto& c : means) {
        SCOPED_TRACE(testing::Message() << code(c.method) << " of " << c.values[0]);
        EXPECT_DOUBLE_EQ(aggregate_values(c.values, c.method, c.weights), c.expected);
    }
    EXPECT_NEAR(aggregate_values(Values{1e308, 1e308}, M::GEOMETRIS), 1e308, 1e295);

    EXPECT_EQ(normalize_group(Values{1e308, 1e308}), (Values{0.5, 0.5}));
    const Values thirds = normalize_group(Values{kMax, kMax, kMax});
    for (const double share : thirds)
        EXPECT_DOUBLE_EQ(share, 1.0 / 3.0);
    const Values with_small = normalize_group(Values{1e308, 1e308, 2.0});
    EXPECT_EQ(with_small[0], 0.5);
    EXPECT_EQ(with_small[1], 0.5);
    EXPECT_GE(with_small[2], 0.0);
    EXPECT_LT(with_small[2], 1e-300);
}

TEST(DetermineQuadrant, TiesCountAsThePositiveSide) {
    const struct {
        double s, w, o, t;
        Quadrant expected;
    } cases[] = {
        {1.2, 0.8, 0.5, 0.9, Quadrant::DIVERSIFIKASI},
        {1.0, 1.0, 0.4, 0.6, Quadrant::DIVERSIFIKASI},
        {0.7, 1.1, 0.9, 0.9, Quadrant::TURN_AROUND},
        {0.0, 0.0, 0.0, 0.0, Quadrant::AGRESIF},
        {2.0, 1.0, 3.0, 1.0, Quadrant::AGRESIF},
        {0.5, 1.0, 0.2, 0.9, Quadrant::DEFENSIF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(determine_quadrant(c.s, c.w, c.o, c.t), c.expected)
            << c.s << " " << c.w << " " << c.o << " " << c.t;
    }
}

}  // namespace
}  // namespace tralvo::domain

/*
 * Pins which numbers Weight and Assessment accept and in which order they complain. The static
 * assertions settle the argument types while compiling. The tests then build objects from tables
 * of NumberInput, turn the thrown ValidationError into text through validation_text and compare it
 * with the expected field and message.
 */
#include "tralvo/domain/value_objects.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "tralvo/domain/exceptions.hpp"

#include "domain_test_helpers.hpp"

namespace tralvo::domain {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A truth value is no number: the records refuse it at compile time, while
// whole numbers are taken as floating-point numbers.
static_assert(!std::is_constructible_v<Weight, bool>);
// Each position is tried with bool on its own, since a refusal in one argument says nothing about
// the other.
static_assert(!std::is_constructible_v<Assessment, double, bool>);
static_assert(!std::is_constructible_v<Assessment, bool, double>);
static_assert(std::is_constructible_v<Weight, int>);
static_assert(std::is_constructible_v<Assessment, int, int>);

template <class F>
std::string validation_text(F make) {
    return testing_helpers::error_text<ValidationError>(make);
}

TEST(Weight, KeepsFiniteNonNegativeNumbers) {
    EXPECT_EQ(Weight(0).value(), 0.0);
    EXPECT_EQ(Weight(2).value(), 2.0);
    EXPECT_EQ(Weight(0.25).as_float(), 0.25);
    EXPECT_EQ(static_cast<double>(Weight(7.5)), 7.5);
    const Weight negative_zero(-0.0);
    EXPECT_EQ(negative_zero.value(), 0.0);
    // 0.0 and -0.0 compare equal, so only the sign bit shows that the stored value keeps its sign.
    EXPECT_TRUE(std::signbit(negative_zero.value()));
}

TEST(Weight, RefusesOtherValuesOnFieldWeightInCheckOrder) {
    // The row for -kInf shows the order: the value is negative as well as infinite, yet the text
    // speaks of finiteness, so that check comes before the one for the sign.
    const struct {
        NumberInput value;
        const char* text;
    } cases[] = {
        {-1.0, "weight: tidak boleh negatif"},
        {-1e-300, "weight: tidak boleh negatif"},
        {std::nullopt, "weight: harus berupa bilangan"},
        {kInf, "weight: harus berupa bilangan berhingga"},
        {-kInf, "weight: harus berupa bilangan berhingga"},
        {kNaN, "weight: harus berupa bilangan berhingga"},
        {-kNaN, "weight: harus berupa bilangan berhingga"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(validation_text([&] { (void)Weight{c.value}; }), c.text);
    }
}

TEST(Assessment, ChecksTheWeightBeforeTheRating) {
    // In the first row the weight fails on its sign while the rating is missing altogether, yet
    // the weight is reported: it goes through all its checks before the rating is looked at.
    const struct {
        NumberInput weight;
        NumberInput rating;
        const char* text;
    } cases[] = {
        {-1.0, std::nullopt, "weight: tidak boleh negatif"},
        {-1.0, -1.0, "weight: tidak boleh negatif"},
        {std::nullopt, kNaN, "weight: harus berupa bilangan"},
        {1.0, std::nullopt, "rating: harus berupa bilangan"},
        {1.0, kInf, "rating: harus berupa bilangan berhingga"},
        {0.0, -2.0, "rating: tidak boleh negatif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(validation_text([&] { (void)Assessment(c.weight, c.rating); }), c.text);
    }
}

TEST(Assessment, EqualByValueWithWholeNumbersStoredAsDoubles) {
    const Assessment from_ints(2, 3);
    EXPECT_EQ(from_ints, Assessment(2.0, 3.0));
    EXPECT_EQ(from_ints.weight(), 2.0);
    EXPECT_EQ(from_ints.rating(), 3.0);
    // Swapping the two numbers must make a difference, which rules out a comparison that ignores
    // their places.
    EXPECT_NE(from_ints, Assessment(3.0, 2.0));
}

}  // namespace
}  // namespace tralvo::domain

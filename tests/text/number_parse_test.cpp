/*
 * Checks three readers of numbers in UTF-8 text. py_float and py_int follow Python's float() and
 * int(), the latter within the signed 64-bit range, and read_typed_number also takes a decimal
 * comma and reads blank text as zero. Each returns an optional, so a refusal stays distinct from a
 * value of zero.
 */
#include "tralvo/text/number_parse.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tralvo::text {
namespace {

// An underscore may stand only between two digits, also in the exponent: "1e1_0" is 1e10. Range is
// judged by the whole value, not by the written exponent: "123456e304" is 1.23456e309 and
// overflows to infinity, and "0.00012e-320" is 1.2e-324, less than half the smallest subnormal,
// and becomes zero.
TEST(NumberParse, FloatAcceptsPythonsGrammar) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {" 2 ", 2.0},
        {"+1.5", 1.5},
        {"-.5", -0.5},
        {"5.", 5.0},
        {"1E+3", 1000.0},
        {"1_000.5", 1000.5},
        {"1e1_0", 1e10},
        {"INF", inf},
        {"-Infinity", -inf},
        {"1e400", inf},
        {"1e-400", 0.0},
        // Out of range, as float() gives on every system: by magnitude, signed.
        {"-1e400", -inf},
        {"+1e400", inf},
        {"123456e304", inf},
        {"0.00012e-320", 0.0},
        {"-1e-400", -0.0},
        {"4.9e-324", 4.9e-324},  // the smallest subnormal is still in range
        {"\xC2\xA0"
         "3\xE3\x80\x80",
         3.0},                               // no-break space and U+3000 around
        {"\xD9\xA1\xD9\xA2", 12.0},          // Arabic-Indic digits
        {"\xEF\xBC\x91\xEF\xBC\x92", 12.0},  // full-width digits
        {"0.1", 0.1},
    };
    for (const auto& c : cases) {
        const auto v = py_float(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.value) << c.text;
    }
    // -0.0 equals 0.0, so the table above cannot see the sign of a zero left by underflow.
    EXPECT_TRUE(std::signbit(*py_float("-1e-400")));
    EXPECT_FALSE(std::signbit(*py_float("1e-400")));
    // NaN is unequal even to itself and so cannot be a table entry.
    const auto nan = py_float("nAn");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

// An underscore beside a point or an exponent letter is refused like a doubled one. The infinity
// sign is no substitute for the word, and the zero-width space in the last entry does not count as
// white space.
TEST(NumberParse, FloatRefusesEverythingElse) {
    for (const char* text : {"",
                             "  ",
                             "0x10",
                             "nan(1)",
                             "1__0",
                             "_1",
                             "1_",
                             "1_.5",
                             "1e_5",
                             "1 0",
                             "1e",
                             ".",
                             "e5",
                             "\xE2\x88\x9E",
                             "1,5",
                             "abc",
                             "\xFF",
                             "++1",
                             "inf5",
                             "1.2.3",
                             "\xE2\x80\x8B"
                             "1"}) {
        EXPECT_FALSE(py_float(text).has_value()) << text;
    }
}

// Both ends of the 64-bit range are read, and one step beyond either is refused, neither wrapped
// nor clamped. The minimum has no positive counterpart, so a reader cannot build it as a positive
// std::int64_t and then negate it.
TEST(NumberParse, IntReadsWholeNumbersOnly) {
    const struct {
        const char* text;
        std::int64_t value;
    } cases[] = {
        {" 3 ", 3},
        {"+0003", 3},
        {"-12", -12},
        {"1_000", 1000},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"\xD9\xA3", 3},
    };
    for (const auto& c : cases) {
        const auto v = py_int(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.value) << c.text;
    }
    // Form decides, not value: "3e2" is refused although it equals 300.
    for (const char* text : {"2.5", "3e2", "", "0x10", "1__0", "_1", "9223372036854775808",
                             "-9223372036854775809", "+", "inf"}) {
        EXPECT_FALSE(py_int(text).has_value()) << text;
    }
}

// Commas become points before the number is read, so "1,000" is 1.0 and not a thousand, and
// "1,000.5" is refused for its two points. Blank text gives 0.0, which py_float would refuse, but
// "," turns into a lone point and is refused.
TEST(NumberParse, ATypedNumberTakesCommasAsPointsAndEmptyAsZero) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {" 2,5 ", 2.5}, {"2.5", 2.5},    {"", 0.0},           {"   ", 0.0},
        {"\t\n", 0.0},  {"1,000", 1.0},  {",5", 0.5},         {"-3,", -3.0},
        {"inf", inf},   {"1e3", 1000.0}, {"1_000,5", 1000.5},
    };
    for (const auto& c : cases) {
        const auto v = read_typed_number(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.value) << c.text;
    }
    // Two points after the comma rule, a comma that leaves nothing, words.
    for (const char* text : {"1,000.5", "1.234,5", ",", "abc", "2,5 kg", "0x1"})
        EXPECT_FALSE(read_typed_number(text).has_value()) << text;
    EXPECT_TRUE(std::isnan(*read_typed_number("nan")));
}

}  // namespace
}  // namespace tralvo::text

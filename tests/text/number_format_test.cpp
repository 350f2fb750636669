#include "tralvo/text/number_format.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tralvo::text {
namespace {

struct FormatCase {
    double value;
    const char* expected;
};

// Plain notation covers magnitudes from 0.0001 to just below 1e16, and exponents take over
// outside: 9999999999999998.0 stays plain, 1e16 becomes "1e+16". Whole numbers keep their ".0".
TEST(NumberFormat, PyReprMatchesPython) {
    const double inf = std::numeric_limits<double>::infinity();
    const FormatCase cases[] = {
        {1.0, "1.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {0.1, "0.1"},
        {0.25, "0.25"},
        {1.0 / 3, "0.3333333333333333"},
        {1e15, "1000000000000000.0"},
        {9999999999999998.0, "9999999999999998.0"},
        {1e16, "1e+16"},
        {2.5e16, "2.5e+16"},
        {1.2345678901234568e17, "1.2345678901234568e+17"},
        {0.0001, "0.0001"},
        {1e-05, "1e-05"},
        {1.5e-07, "1.5e-07"},
        {123.456, "123.456"},
        {-2.5, "-2.5"},
        {1e300, "1e+300"},
        {5e-324, "5e-324"},
        {inf, "inf"},
        {-inf, "-inf"},
        {std::nan(""), "nan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(py_repr(c.value), c.expected) << c.expected;
}

// 123456.5 lies exactly between two six-digit results and goes to the even one, 123456. The
// exponent form starts at 1e6 here.
TEST(NumberFormat, GeneralFormIsSixSignificantDigits) {
    const FormatCase cases[] = {
        {1.0, "1"},
        {1.0 / 3, "0.333333"},
        {1234567.0, "1.23457e+06"},
        {1e-05, "1e-05"},
        {123456.5, "123456"},
        {-0.0, "-0"},
        {0.5, "0.5"},
        {100000.0, "100000"},
        {1e6, "1e+06"},
        {0.0001, "0.0001"},
        {4.0, "4"},
        {2.75, "2.75"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_general(c.value), c.expected) << c.expected;
}

// Rounding works on the double's exact value. 0.03125 is a true tie and goes to the even digit,
// giving 0,0312, while the double nearest to 0.00015 lies just below the tie and gives 0,0001. A
// negative value that rounds to zero keeps its sign.
TEST(NumberFormat, FourDecimalsWithACommaRoundExactly) {
    const FormatCase cases[] = {
        {0.25, "0,2500"},          {0.03125, "0,0312"}, {0.00015, "0,0001"}, {-0.00001, "-0,0000"},
        {12345.678, "12345,6780"}, {1.0, "1,0000"},     {2.0 / 3, "0,6667"}, {0.0, "0,0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_decimal_comma4(c.value), c.expected) << c.expected;
}

TEST(NumberFormat, SignedFourDecimalsShowTheSign) {
    EXPECT_EQ(format_signed_decimal_comma4(2.0 / 3), "+0,6667");
    EXPECT_EQ(format_signed_decimal_comma4(7.0 / 12), "+0,5833");
    EXPECT_EQ(format_signed_decimal_comma4(-0.2), "-0,2000");
    EXPECT_EQ(format_signed_decimal_comma4(0.0), "+0,0000");
}

TEST(NumberFormat, GroupedCountsPutAPointBetweenThousands) {
    EXPECT_EQ(format_grouped(0), "0");
    EXPECT_EQ(format_grouped(999), "999");
    EXPECT_EQ(format_grouped(1000), "1.000");
    EXPECT_EQ(format_grouped(268'435'457), "268.435.457");
    // The largest unsigned 64-bit value, which a signed count could not hold.
    EXPECT_EQ(format_grouped(18'446'744'073'709'551'615u), "18.446.744.073.709.551.615");
}

}  // namespace
}  // namespace tralvo::text

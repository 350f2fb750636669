#pragma once

// Numbers written the way the program shows and stores them. Locale-free.

#include <cstdint>
#include <string>

namespace tralvo::text {

// Python's repr(float): the shortest round-trip digits, fixed notation for
// exponents -4..15 with ".0" where nothing follows the point, otherwise
// "1e+16" style; "inf", "-inf", "nan", "-0.0".
std::string py_repr(double v);

// The general form "{:g}": six significant digits, trailing zeros dropped.
std::string format_general(double v);

// Four decimals with a decimal comma: 0.25 -> "0,2500", -0.00001 -> "-0,0000".
std::string format_decimal_comma4(double v);

// The same with an explicit sign: 0.6667 -> "+0,6667".
std::string format_signed_decimal_comma4(double v);

// A count with "." between groups of three digits, as Indonesian writes it:
// 268435456 -> "268.435.456".
std::string format_grouped(std::uintmax_t n);

}  // namespace tralvo::text

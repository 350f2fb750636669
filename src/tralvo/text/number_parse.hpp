#pragma once

// Numbers read the way Python's float() and int() read a text.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tralvo::text {

// float(text): surrounding white space allowed, decimal digits of any script,
// single underscores between digits, "inf"/"infinity"/"nan" in any case, and
// out-of-range values becoming inf or 0. Anything else gives nullopt.
std::optional<double> py_float(std::string_view text);

// int(text) with base 10: [+-]digits with the same white-space, digit and
// underscore rules. nullopt when the text is not such a number or does not
// fit in 64 bits.
std::optional<std::int64_t> py_int(std::string_view text);

// A number the user typed into a form or an entry: stripped of surrounding
// white space, every comma taken as the decimal point, an empty text as 0,
// then float(). So " 2,5 " gives 2.5, "" gives 0, "1,000.5" (two points)
// and "abc" give nullopt, and "inf" gives infinity.
std::optional<double> read_typed_number(std::string_view text);

}  // namespace tralvo::text

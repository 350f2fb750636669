#pragma once

// White space as Python's str methods see it.

#include <string>
#include <string_view>
#include <vector>

namespace tralvo::text {

// The 29 code points that str.strip() removes: Unicode White_Space plus
// U+001C..U+001F. U+200B, U+FEFF and U+180E are not among them.
bool is_whitespace(char32_t c) noexcept;

// The break characters of str.splitlines(): LF, CR, VT, FF, U+001C..U+001E,
// U+0085, U+2028, U+2029.
bool is_line_break(char32_t c) noexcept;

// `s` without white space at either end (str.strip()). Invalid bytes are not
// white space and are kept as they are.
std::string_view strip_view(std::string_view s) noexcept;
std::string strip(std::string_view s);

// The pieces between runs of white space, empty pieces dropped (str.split()).
std::vector<std::string> split(std::string_view s);

// The text before the first line break (str.splitlines()[0], or "" for "").
std::string_view first_line(std::string_view s) noexcept;

}  // namespace tralvo::text

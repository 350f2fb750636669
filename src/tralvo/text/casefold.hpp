#pragma once

// Full Unicode case folding and the character classes Python's str methods use.

#include <string>
#include <string_view>

namespace tralvo::text {

// str.casefold(): full case folding, no normalisation ("Straße" and
// "STRASSE" both give "strasse"). Ill-formed bytes fold as U+FFFD.
std::string casefold(std::string_view s);

// str.isalnum() for one code point: letters and every character with a
// numeric type ("²", "½" and "Ⅻ" count).
bool is_alnum(char32_t c) noexcept;

}  // namespace tralvo::text

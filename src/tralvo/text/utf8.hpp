#pragma once

// Strict UTF-8: what counts as valid, and how ill-formed bytes are repaired.

#include <string>
#include <string_view>

namespace tralvo::text {

inline constexpr char32_t kReplacementChar = U'\uFFFD';

// True when `bytes` is well-formed UTF-8: no overlong forms, no C0/C1/F5-FF
// lead bytes, no encoded surrogates, nothing above U+10FFFF, no truncation.
bool is_valid_utf8(std::string_view bytes) noexcept;

// Replaces each maximal ill-formed subpart with U+FFFD; valid text is
// returned unchanged.
std::string repair_utf8(std::string_view bytes);

// The code points of `bytes`; ill-formed parts decode as U+FFFD.
std::u32string decode_utf8(std::string_view bytes);

// Appends the UTF-8 form of `cp` (a surrogate or a value above U+10FFFF is
// written as U+FFFD).
void append_utf8(std::string& out, char32_t cp);

std::string encode_utf8(std::u32string_view code_points);

// Decodes one code point at `pos`. On success returns it and advances `pos`
// past it; on an ill-formed subpart returns U+FFFD and advances past that
// subpart, setting `valid` to false.
char32_t next_code_point(std::string_view bytes, std::size_t& pos, bool& valid) noexcept;

}  // namespace tralvo::text

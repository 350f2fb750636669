#pragma once

// The Windows-1252 code page, which the WinAnsi encoding of the standard
// fonts follows.

#include <optional>

namespace tralvo::infrastructure::pdf {

// The CP1252 byte of `c`: U+0020..U+007E and U+00A0..U+00FF stand for
// themselves, and the 27 printable characters of 0x80..0x9F (€ ‚ ƒ „ … † ‡ ˆ
// ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ) map from their code points. Controls
// and everything else have no byte.
std::optional<unsigned char> to_cp1252(char32_t c) noexcept;

// The character of a CP1252 byte; the control bytes and the five unused
// bytes of 0x80..0x9F give U+FFFD.
char32_t from_cp1252(unsigned char byte) noexcept;

}  // namespace tralvo::infrastructure::pdf

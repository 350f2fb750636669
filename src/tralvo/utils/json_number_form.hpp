#pragma once

// Numbers in the program's JSON, as the reader, the writer and the check of
// written text must agree on them byte for byte.

#include <cstddef>
#include <string_view>

namespace tralvo::utils {

// Room that json_float_form() may fill.
inline constexpr std::size_t kJsonFloatRoom = 32;

// Writes the text of the finite `d` at `out`, which has kJsonFloatRoom bytes,
// and gives its length: its shortest round-trip form, "1.0", "0.25", "1e-05",
// "2.5e+16".
std::size_t json_float_form(double d, char* out);

// Whether the integer token (an optional "-" and digits) fits in 64 bits,
// signed for a negative one: the integers the reader keeps as integers.
bool fits_in_64_bits(std::string_view token);

}  // namespace tralvo::utils

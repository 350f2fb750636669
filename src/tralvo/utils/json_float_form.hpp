#pragma once

// The text of a finite double in the program's JSON: its shortest round-trip
// form, "1.0", "0.25", "1e-05", "2.5e+16". Shared by the writer and the check
// of written text, which must agree byte for byte.

#include <cstddef>

namespace tralvo::utils {

// Room that json_float_form() may fill.
inline constexpr std::size_t kJsonFloatRoom = 32;

// Writes the text of the finite `d` at `out`, which has kJsonFloatRoom bytes,
// and gives its length.
std::size_t json_float_form(double d, char* out);

}  // namespace tralvo::utils

#pragma once

// How the entities clean the texts they are given: white space (Python's
// full set) goes from both ends, inner white space stays, and a required
// text that ends up empty is refused.

#include <string>
#include <string_view>

namespace tralvo::domain {

// `value` without white space at either end.
std::string clean_text(std::string_view value);

// The cleaned `value`; throws ValidationError(field_name, "wajib diisi")
// when nothing is left.
std::string require_text(std::string_view field_name, std::string_view value);

}  // namespace tralvo::domain

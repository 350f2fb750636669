#pragma once

// The small mark-up of paragraph texts: four entities and nothing else.

#include <string>
#include <string_view>

namespace tralvo::infrastructure::pdf {

// Makes a user's text safe to place in a paragraph: "&" becomes "&amp;"
// (first, so nothing is escaped twice), "<" "&lt;" and ">" "&gt;". Quotes
// are left alone.
std::string escape_markup(std::string_view text);

// Decodes "&amp;", "&lt;", "&gt;" and "&nbsp;" (U+00A0) in one pass from left
// to right; every other "&" stays as it is.
std::string decode_entities(std::string_view markup);

}  // namespace tralvo::infrastructure::pdf

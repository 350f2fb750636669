#pragma once

// Guessing the delimiter of a CSV file from one line of it.

#include <optional>
#include <string_view>

namespace tralvo::infrastructure::importers {

// The delimiter of `line` (UTF-8, no line break) among comma, tab, semicolon
// and vertical bar, or nullopt when it cannot be determined. It answers as
// the usual sniffing heuristic does:
// 1. Quoted fields decide first. The first of these shapes found in the line
//    is used, every non-overlapping occurrence of it counted: a quoted run
//    with the same separator on both sides (an optional blank after the
//    first), a quoted run at the start followed by a separator, a separator
//    followed by a quoted run at the end, a line that is one quoted run. A
//    separator is any character other than a letter, digit, underscore or
//    quote. The candidate seen most often wins, the first counted on a tie.
// 2. Otherwise a candidate that occurs alone in the line wins; of several,
//    the comma, else the tab, else the semicolon.
// 3. With no candidate in the line there is no answer.
// Linear in the length of the line.
std::optional<char> detect_delimiter(std::string_view line);

}  // namespace tralvo::infrastructure::importers

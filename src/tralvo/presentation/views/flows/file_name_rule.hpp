#pragma once

// The file name that a save dialog proposes for an export named after a
// record (a project, an expert): the record's name made safe for a file
// name, behind the page's prefix.
//
//   export_file_name("faktor-", "Toko A/B: 2024", "proyek")   // "faktor-Toko A-B- 2024.csv"
//   export_file_name("faktor-", "   ", "proyek")              // "faktor-proyek.csv"

#include <string>
#include <string_view>

namespace tralvo::presentation {

// Every code point of `name` that is a letter (general category L*) or has a
// numeric type (decimal, digit or numeric: "7", "²", "Ⅻ"), and every "-",
// "_" and blank, stays; every other one becomes one "-" (punctuation,
// symbols, emoji, control characters, combining marks). The result is
// stripped of white space at both ends; nothing else changes (case, inner
// blanks, runs of hyphens, length). An empty result gives `fallback`.
std::string file_name_stem(std::string_view name, std::string_view fallback);

// `prefix`, the stem of `name`, then ".csv".
std::string export_file_name(std::string_view prefix, std::string_view name,
                             std::string_view fallback);

}  // namespace tralvo::presentation

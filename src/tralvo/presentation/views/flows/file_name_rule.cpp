/*
 * Builds an export's file name by mapping each code point of a record's name on its own and then
 * trimming the result.
 */
#include "tralvo/presentation/views/flows/file_name_rule.hpp"

#include <unicode/uchar.h>

#include "tralvo/text/utf8.hpp"
#include "tralvo/text/whitespace.hpp"

namespace tralvo::presentation {
namespace {

// Python's str.isalnum() for one code point.
bool letter_or_number(char32_t c) {
    const auto cp = static_cast<UChar32>(c);
    return u_isalpha(cp) || u_getIntPropertyValue(cp, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool kept(char32_t c) {
    return c == U'-' || c == U'_' || c == U' ' || letter_or_number(c);
}

}  // namespace

std::string file_name_stem(std::string_view name, std::string_view fallback) {
    std::string mapped;
    mapped.reserve(name.size());
    std::size_t pos = 0;
    while (pos < name.size()) {
        bool valid = true;
        const char32_t c = text::next_code_point(name, pos, valid);
        // A malformed sequence becomes a hyphen too, whatever value c holds.
        text::append_utf8(mapped, valid && kept(c) ? c : U'-');
    }
    // Trimming follows the mapping, so only blanks are left to remove: a leading tab is a hyphen
    // by now. A name of three slashes gives "---", not the fallback.
    std::string stem = text::strip(mapped);
    if (stem.empty()) return std::string(fallback);
    return stem;
}

std::string export_file_name(std::string_view prefix, std::string_view name,
                             std::string_view fallback) {
    return std::string(prefix) + file_name_stem(name, fallback) + ".csv";
}

}  // namespace tralvo::presentation

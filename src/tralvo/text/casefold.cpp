/*
 * Hands the Unicode work to ICU, folding strings by way of UTF-16 and testing code points by their
 * properties.
 */
#include "tralvo/text/casefold.hpp"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace tralvo::text {

std::string casefold(std::string_view s) {
    std::string out;
    icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())))
        .foldCase(U_FOLD_CASE_DEFAULT)
        .toUTF8String(out);
    return out;
}

bool is_alnum(char32_t c) noexcept {
    const auto cp = static_cast<UChar32>(c);
    // Digits are not alphabetic to u_isalpha(); they pass by numeric type.
    return u_isalpha(cp) || u_getIntPropertyValue(cp, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

}  // namespace tralvo::text

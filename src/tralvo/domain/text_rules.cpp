/*
 * Both functions share one strip helper; the required variant tests the stripped copy, so a text
 * of only white space fails like an empty one.
 */
#include "tralvo/domain/text_rules.hpp"

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/text/whitespace.hpp"

namespace tralvo::domain {

std::string clean_text(std::string_view value) {
    return text::strip(value);
}

std::string require_text(std::string_view field_name, std::string_view value) {
    std::string cleaned = text::strip(value);
    if (cleaned.empty()) throw ValidationError(std::string(field_name), "wajib diisi");
    return cleaned;
}

}  // namespace tralvo::domain

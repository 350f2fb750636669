/*
 * Builds and throws the error by which from_code refuses a code that no member has.
 */
#include "tralvo/domain/enums.hpp"

#include <fmt/format.h>

namespace tralvo::domain::detail {

void throw_lookup_error(std::string_view enum_name, std::string_view code) {
    throw EnumLookupError(fmt::format("'{}' bukan kode {} yang dikenal", code, enum_name));
}

}  // namespace tralvo::domain::detail

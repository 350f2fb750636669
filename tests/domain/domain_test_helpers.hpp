#pragma once

// Small checks shared by the domain tests.

#include <algorithm>
#include <exception>
#include <string>

namespace tralvo::domain::testing_helpers {

// Eight lower-case hexadecimal digits.
inline bool is_identity(const std::string& id) {
    return id.size() == 8 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The text of the error of type E that `action` throws, or a note that it
// threw nothing.
template <class E, class F>
std::string error_text(F action) {
    try {
        action();
    } catch (const E& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace tralvo::domain::testing_helpers

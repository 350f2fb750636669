#pragma once

// The texts that name an HTTP status in a failure.

#include <string>
#include <string_view>

namespace tralvo::infrastructure::http {

constexpr bool is_success_status(long status) noexcept {
    return status >= 200 && status <= 299;
}

// The standard reason phrase of `status`, or "" for a code without one.
std::string_view standard_reason(long status) noexcept;

// "HTTP Error 404: Not Found". An empty `reason` is replaced by the standard
// phrase of the code.
std::string status_error_text(long status, std::string_view reason);

}  // namespace tralvo::infrastructure::http

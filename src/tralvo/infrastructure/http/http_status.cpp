/*
 * Turns a status code into failure text by way of a constant table: status_error_text prefers the
 * phrase it is handed and asks standard_reason only when that phrase is empty.
 */
#include "tralvo/infrastructure/http/http_status.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/format.h>

namespace tralvo::infrastructure::http {

namespace {

// The size must follow the list: a surplus entry fails to compile, while a missing one leaves a
// zero-filled pair that would match status 0. The search does not depend on the ascending order,
// but of two entries with one code only the first would be found.
constexpr std::array<std::pair<long, std::string_view>, 45> kReasons{{
    {100, "Continue"},
    {101, "Switching Protocols"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "Non-Authoritative Information"},
    {204, "No Content"},
    {205, "Reset Content"},
    {206, "Partial Content"},
    {300, "Multiple Choices"},
    {301, "Moved Permanently"},
    {302, "Found"},
    {303, "See Other"},
    {304, "Not Modified"},
    {305, "Use Proxy"},
    {307, "Temporary Redirect"},
    {308, "Permanent Redirect"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Request Entity Too Large"},
    {414, "Request-URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Requested Range Not Satisfiable"},
    {417, "Expectation Failed"},
    {421, "Misdirected Request"},
    {426, "Upgrade Required"},
    {429, "Too Many Requests"},
    {451, "Unavailable For Legal Reasons"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
}};

}  // namespace

// The view returned points at a string literal or is empty, so it never dangles.
std::string_view standard_reason(long status) noexcept {
    const auto* it = std::find_if(kReasons.begin(), kReasons.end(),
                                  [status](const auto& entry) { return entry.first == status; });
    return it == kReasons.end() ? std::string_view{} : it->second;
}

std::string status_error_text(long status, std::string_view reason) {
    // With no phrase from either source the text ends after the colon and blank: 599 with an empty
    // reason gives "HTTP Error 599: ".
    return fmt::format("HTTP Error {}: {}", status,
                       reason.empty() ? standard_reason(status) : reason);
}

}  // namespace tralvo::infrastructure::http

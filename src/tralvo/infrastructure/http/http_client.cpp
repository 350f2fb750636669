#include "tralvo/infrastructure/http/http_client.hpp"

#include <algorithm>
#include <cmath>

namespace tralvo::infrastructure::http {

std::chrono::milliseconds timeout_from_seconds(double seconds) noexcept {
    // A day is far beyond any time-out the program sets, and keeps the
    // conversion clear of overflow.
    constexpr double kMaxMs = 24.0 * 3600.0 * 1000.0;
    const double ms = seconds * 1000.0;
    if (!(ms >= 1.0)) return std::chrono::milliseconds{1};
    return std::chrono::milliseconds{static_cast<long long>(std::llround(std::min(ms, kMaxMs)))};
}

}  // namespace tralvo::infrastructure::http

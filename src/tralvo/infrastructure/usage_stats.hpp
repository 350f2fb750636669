#pragma once

// The anonymous usage ping: one small JSON message with the event, the
// version, the platform, the number of starts since the last successful
// ping and the installation ID. Best effort: every failure is a false result.

#include <cstdint>
#include <string_view>

#include "tralvo/infrastructure/http/http_client.hpp"

namespace tralvo::infrastructure {

inline constexpr double kUsageReportTimeout = 3.0;
inline constexpr std::string_view kUsageUserAgent = "Tralvo-Usage-Reporter";

// POSTs the message to `url` and returns true only for a final 2xx status.
// A redirect is not followed and counts as a failure. An empty `url` sends
// nothing. `count` is sent as at least 1, and "id" only when `device_id` is
// not empty. `timeout` (seconds) bounds the connection and every wait.
bool report_activity(const http::HttpClient& client, std::string_view url, std::string_view version,
                     std::string_view event = "active", std::string_view device_id = {},
                     std::int64_t count = 1, double timeout = kUsageReportTimeout);

// The same over the program's own HTTPS client.
bool report_activity(std::string_view url, std::string_view version,
                     std::string_view event = "active", std::string_view device_id = {},
                     std::int64_t count = 1, double timeout = kUsageReportTimeout);

}  // namespace tralvo::infrastructure

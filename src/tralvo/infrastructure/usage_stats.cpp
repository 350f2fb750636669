/*
 * Builds a small JSON message about one event, POSTs it and turns the outcome into a bool. The
 * overload without a client makes one for the call and passes everything on to the other, which
 * fills in the request and swallows whatever is thrown. Nothing is stored or repeated here, so
 * after a false result any further attempt is up to the caller.
 */
#include "tralvo/infrastructure/usage_stats.hpp"

#include <algorithm>
#include <string>

#include "tralvo/infrastructure/http/curl_http_client.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/utils/json_text.hpp"

namespace tralvo::infrastructure {

namespace {

// One line of pure-ASCII JSON, "id" last and only when there is one.
std::string usage_message(std::string_view version, std::string_view event,
                          std::string_view device_id, std::int64_t count) {
    nlohmann::ordered_json message = nlohmann::ordered_json::object();
    message["event"] = std::string(event);
    message["version"] = std::string(version);
    message["platform"] = std::string(platform::ping_platform());
    // Zero and negative counts become 1. The type is spelled out because the literal 1 is an int
    // and std::max needs both arguments alike.
    message["count"] = std::max<std::int64_t>(1, count);
    if (!device_id.empty()) message["id"] = std::string(device_id);
    return utils::write_json(message, utils::JsonStyle::compact_ascii);
}

}  // namespace

bool report_activity(const http::HttpClient& client, std::string_view url, std::string_view version,
                     std::string_view event, std::string_view device_id, std::int64_t count,
                     double timeout) {
    if (url.empty()) return false;
    try {
        http::Request request;
        request.url = std::string(url);
        request.user_agent = std::string(kUsageUserAgent);
        request.headers.emplace_back("Content-Type", "application/json");
        // Built inside the try, so a failure to write the JSON is a false result too.
        request.body = usage_message(version, event, device_id, count);
        request.timeout = http::timeout_from_seconds(timeout);
        request.follow_redirects = false;
        // The response is not looked at: success means that post returned without throwing.
        client.post(request);
        return true;
    } catch (...) {
        return false;
    }
}

bool report_activity(std::string_view url, std::string_view version, std::string_view event,
                     std::string_view device_id, std::int64_t count, double timeout) {
    // Tested here as well so that no client is made for nothing.
    if (url.empty()) return false;
    return report_activity(http::CurlHttpClient{}, url, version, event, device_id, count, timeout);
}

}  // namespace tralvo::infrastructure

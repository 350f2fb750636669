/*
 * Counts a start and decides on the calling thread whether a ping is due, then leaves the network
 * request to a worker that writes a success back through its copy of the settings.
 */
#include "tralvo/presentation/main_window/online/usage_report.hpp"

#include <exception>
#include <optional>
#include <string>

#include "tralvo/config/constants.hpp"
#include "tralvo/infrastructure/http/curl_http_client.hpp"
#include "tralvo/infrastructure/usage_stats.hpp"
#include "tralvo/presentation/main_window/main_window_logger.hpp"

namespace tralvo::presentation {

void report_usage_async(const config::AppSettings& settings,
                        const infrastructure::http::OnlineConfig& online,
                        const utils::ThreadStarter& start_thread) {
    // Comes before pending_count(), so this start is part of the number sent.
    settings.record_use();
    const std::optional<std::string> event = settings.usage_ping_event();
    // Without an event nothing is due; the start has been counted all the same.
    if (!event) return;
    const std::int64_t count = settings.pending_count();

    // The worker owns copies: nothing it reads can go away under it.
    auto worker = [settings, online, event = *event, count] {
        main_window_logger().debug("Mengirim statistik pemakaian: {}", event);
        const infrastructure::http::CurlHttpClient client(online.http_options);
        const bool sent =
            infrastructure::report_activity(client, online.usage_url, config::APP_VERSION, event,
                                            settings.device_id(), count, online.usage_timeout);
        // Marks the event chosen before the thread started, so what is recorded is what was sent.
        if (sent) settings.mark_usage_reported(event);
    };
    try {
        // The closure is moved into the starter, so nothing here may use it afterwards.
        start_thread("usage-report", std::move(worker));
    } catch (const std::exception& e) {
        main_window_logger().warning("Statistik pemakaian tidak dikirim: {}", e.what());
    }
}

}  // namespace tralvo::presentation

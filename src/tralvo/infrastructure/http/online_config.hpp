#pragma once

// Where the online services go, how they may get there and how long they
// wait: the one configuration behind the update check, the usage ping and
// the update download. The program always uses the defaults; only tests
// build another, with a loopback server's addresses, options that allow
// plain http to it or trust a test certificate, and short time-outs. No
// environment variable or file can change it.

#include <string>

#include "tralvo/config/constants.hpp"
#include "tralvo/infrastructure/http/http_client.hpp"
#include "tralvo/infrastructure/update_download.hpp"
#include "tralvo/infrastructure/updates.hpp"
#include "tralvo/infrastructure/usage_stats.hpp"

namespace tralvo::infrastructure::http {

struct OnlineConfig {
    std::string update_url{config::UPDATE_URL};
    std::string usage_url{config::USAGE_URL};
    // Allowed schemes (https only), trusted certificates, proxy use.
    HttpOptions http_options{};
    // Seconds without progress (and for making the connection) before each
    // kind of request gives up.
    double update_timeout = kUpdateCheckTimeout;
    double usage_timeout = kUsageReportTimeout;
    double download_timeout = kDownloadTimeout;
};

}  // namespace tralvo::infrastructure::http

#pragma once

// Where the online services go and how they may get there. The program
// always uses the defaults; tests give a loopback server's addresses and
// options that allow plain http to it.

#include <string>

#include "tralvo/config/constants.hpp"
#include "tralvo/infrastructure/http/http_client.hpp"

namespace tralvo::infrastructure::http {

struct OnlineConfig {
    std::string update_url{config::UPDATE_URL};
    std::string usage_url{config::USAGE_URL};
    HttpOptions http_options{};
};

}  // namespace tralvo::infrastructure::http

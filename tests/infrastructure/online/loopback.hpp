#pragma once

// What the online tests share: client options that reach the plain loopback
// server, and a stopwatch for the time-out cases.

#include <chrono>

#include "tralvo/infrastructure/http/http_client.hpp"

namespace tralvo::infrastructure::test {

// Plain http on 127.0.0.1, never through a proxy.
inline http::HttpOptions loopback_options() {
    http::HttpOptions options;
    options.protocols = "http";
    options.redir_protocols = "http";
    options.no_proxy = true;
    return options;
}

// A one-second time-out gives up within this bound: libcurl looks at an idle
// transfer about once a second.
inline constexpr auto kTimeoutBound = std::chrono::milliseconds(2500);

class Stopwatch {
  public:
    std::chrono::milliseconds elapsed() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start_);
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace tralvo::infrastructure::test

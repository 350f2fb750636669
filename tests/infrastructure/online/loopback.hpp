#pragma once

// What the online tests share: client options that reach the plain loopback
// server, and a stopwatch for the time-out cases.

#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tralvo/infrastructure/http/http_client.hpp"

#include "support/http_environment.hpp"

namespace tralvo::infrastructure::test {

// Plain http on 127.0.0.1, never through a proxy.
inline http::HttpOptions loopback_options() {
    http::HttpOptions options;
    options.protocols = "http";
    options.redir_protocols = "http";
    options.no_proxy = true;
    return options;
}

// A request with a short time-out.
inline http::Request request_to(std::string url,
                                std::chrono::milliseconds timeout = std::chrono::seconds(1)) {
    http::Request request;
    request.url = std::move(url);
    request.user_agent = "Agent/1";
    request.timeout = timeout;
    return request;
}

// The text of the HttpError that `call` throws.
inline std::string failure_of(const std::function<void()>& call) {
    try {
        call();
    } catch (const http::HttpError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no HttpError";
    return {};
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

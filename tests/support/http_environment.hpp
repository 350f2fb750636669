#pragma once

// Included by the fixtures of the tests that make HTTP requests: libcurl is
// loaded and set up once for the whole test binary, before any test starts
// a thread (a loopback server's, a worker's); the program leaves it to its
// first request. However many files include it, it is registered once.

#include <gtest/gtest.h>

#include "tralvo/infrastructure/http/curl_http_client.hpp"

namespace tralvo::test_support {

class HttpEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { infrastructure::http::init_http(); }
};

[[maybe_unused]] inline ::testing::Environment* const http_environment =
    ::testing::AddGlobalTestEnvironment(new HttpEnvironment);

}  // namespace tralvo::test_support

// libcurl is loaded and set up once for the whole test binary, before any
// test starts a thread; the program leaves it to its first request.

#include <gtest/gtest.h>

#include "tralvo/infrastructure/http/curl_http_client.hpp"

namespace {

class HttpEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { tralvo::infrastructure::http::init_http(); }
};

[[maybe_unused]] ::testing::Environment* const kHttpEnvironment =
    ::testing::AddGlobalTestEnvironment(new HttpEnvironment);

}  // namespace

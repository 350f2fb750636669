// A worker thread carries its name, as process lists and debuggers show it.

#include <chrono>
#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <pthread.h>

#include "tralvo/utils/background_thread.hpp"

namespace tralvo::utils {
namespace {

using namespace std::chrono_literals;

TEST(BackgroundThreadName, IsTheOneGiven) {
    auto seen = std::make_shared<std::promise<std::string>>();
    auto result = seen->get_future();
    start_background_thread("update-download", [seen] {
        char name[16] = {};
        ::pthread_getname_np(::pthread_self(), name, sizeof name);
        seen->set_value(name);
    });
    ASSERT_EQ(result.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(result.get(), "update-download");
}

}  // namespace
}  // namespace tralvo::utils

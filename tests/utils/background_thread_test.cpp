// Worker threads: named, detached, and an escaping exception ends only the
// worker.

#include "tralvo/utils/background_thread.hpp"

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <pthread.h>

#include "tralvo/utils/logging_config.hpp"

namespace tralvo::utils {
namespace {

using namespace std::chrono_literals;

TEST(BackgroundThreadTest, RunsTheWorkOnANamedThreadOfItsOwn) {
    std::promise<std::pair<std::thread::id, std::string>> seen;
    start_background_thread("update-download", [&seen] {
        char name[16] = {};
        ::pthread_getname_np(::pthread_self(), name, sizeof name);
        seen.set_value({std::this_thread::get_id(), name});
    });
    auto result = seen.get_future();
    ASSERT_EQ(result.wait_for(5s), std::future_status::ready);
    const auto [id, name] = result.get();
    EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(name, "update-download");
}

TEST(BackgroundThreadTest, AnEscapingExceptionIsLogged) {
    LogCapture log;
    std::promise<void> thrown;
    start_background_thread("usage-report", [&thrown] {
        struct Signal {
            std::promise<void>& p;
            ~Signal() { p.set_value(); }
        } signal{thrown};
        throw std::runtime_error("jaringan putus");
    });
    ASSERT_EQ(thrown.get_future().wait_for(5s), std::future_status::ready);
    // The log line follows the unwinding.
    for (int i = 0; i < 500 && !log.contains("jaringan putus"); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(log.contains("Pekerjaan latar usage-report gagal: jaringan putus"));
}

}  // namespace
}  // namespace tralvo::utils

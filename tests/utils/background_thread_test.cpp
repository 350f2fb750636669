// Worker threads: detached, and an escaping exception ends only the worker.

#include "tralvo/utils/background_thread.hpp"

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tralvo/utils/logging_config.hpp"

namespace tralvo::utils {
namespace {

using namespace std::chrono_literals;

TEST(BackgroundThreadTest, RunsTheWorkOnAThreadOfItsOwn) {
    std::promise<std::thread::id> seen;
    start_background_thread("update-check",
                            [&seen] { seen.set_value(std::this_thread::get_id()); });
    // Taking the future after the start is fine: the promise keeps a value that the worker has
    // already set.
    auto result = seen.get_future();
    ASSERT_EQ(result.wait_for(5s), std::future_status::ready);
    EXPECT_NE(result.get(), std::this_thread::get_id());
}

// An exception that leaves a thread's function ends the whole process, so reaching the last check
// also shows that it was caught on the worker.
TEST(BackgroundThreadTest, AnEscapingExceptionIsLogged) {
    LogCapture log;
    // The worker shares ownership of the promise, since it may still be running when a failed
    // assertion returns from this test.
    auto thrown = std::make_shared<std::promise<void>>();
    auto unwound = thrown->get_future();
    start_background_thread("usage-report", [thrown] {
        // The destructor runs while the exception unwinds the lambda, so the future becomes ready
        // only after the throw.
        struct Signal {
            std::promise<void>& p;
            ~Signal() { p.set_value(); }
        } signal{*thrown};
        throw std::runtime_error("jaringan putus");
    });
    // This wait covers only the throw. The loop after it polls for the message for up to 500 times
    // 10 ms, about five seconds, and stops as soon as it appears.
    ASSERT_EQ(unwound.wait_for(5s), std::future_status::ready);
    // The log line follows the unwinding.
    for (int i = 0; i < 500 && !log.contains("jaringan putus"); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(log.contains("Pekerjaan latar usage-report gagal: jaringan putus"));
}

}  // namespace
}  // namespace tralvo::utils

#pragma once

// Runs a piece of a test under a watchdog that measures how long it takes
// and how much resident memory it adds, and ends the whole test process
// when it runs away: a read that never returns or that fills the memory
// must neither hold the test run nor take the machine's memory.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace tralvo::test_support {

struct WatchedRun {
    std::chrono::milliseconds took{};
    long long added_bytes = 0;  // the peak resident memory above the start
};

struct RunLimits {
    std::chrono::milliseconds time{5000};
    long long bytes = 512LL << 20;
};

// The resident memory of this process, in bytes.
inline long long resident_bytes() {
    long long pages = 0;
    long long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

// Runs `body` on the calling thread. When it goes past either limit, the
// process ends at once with status 1 and a line on the standard error
// stream.
inline WatchedRun watched_run(const std::function<void()>& body, RunLimits limits = {}) {
    using Clock = std::chrono::steady_clock;
    const long long start_bytes = resident_bytes();
    const Clock::time_point start = Clock::now();
    long long peak = start_bytes;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, std::chrono::milliseconds(2), [&] { return done; })) {
            peak = std::max(peak, resident_bytes());
            const auto elapsed = Clock::now() - start;
            if (elapsed > limits.time || peak - start_bytes > limits.bytes) {
                std::fprintf(
                    stderr, "watched_run: stopped after %lld ms with %lld bytes added\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()),
                    peak - start_bytes);
                std::_Exit(1);
            }
        }
        peak = std::max(peak, resident_bytes());
    });
    body();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    return {took, peak - start_bytes};
}

}  // namespace tralvo::test_support

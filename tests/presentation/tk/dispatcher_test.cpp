// Work posted from worker threads runs on the user-interface thread.

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/modal_runner.hpp"

namespace tralvo::presentation::tk {
namespace {

namespace gui = test_support::gui;

using Dispatch = gui::GuiTest;

TEST_F(Dispatch, PostedWorkRunsOnTheUserInterfaceThreadInOrder) {
    const std::thread::id ui = std::this_thread::get_id();
    // `order` and `threads` need no lock, because only the posted tasks and this thread touch
    // them, and the tasks run on this thread. `all_queued` is written by the worker and so has to
    // be atomic.
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::atomic<bool> all_queued = false;
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) {
            // Takes `i` by value, as the task may run after the loop has moved on.
            EXPECT_TRUE(Dispatcher::post([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            }));
        }
        all_queued = true;
    });
    EXPECT_TRUE(gui::wait_until([&] { return all_queued && order.size() == 50; }));
    worker.join();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    for (const auto& id : threads)
        EXPECT_EQ(id, ui);
}

TEST_F(Dispatch, PostedWorkRunsInsideANestedWait) {
    const std::string top = new_path(".");
    call("toplevel", top);
    // The task runs only when this thread processes events, so the window cannot vanish before
    // wait_window starts, however early the worker posts.
    std::thread worker([top] { Dispatcher::post([top] { call("destroy", top); }); });
    wait_window(top);  // returns once the posted task has destroyed it
    worker.join();
    EXPECT_FALSE(call("winfo", "exists", top).to_bool());
}

TEST_F(Dispatch, PostedWorkWaitsForTimerTurnNotForIdle) {
    bool ran = false;
    // The join makes sure the work is queued before the first check, so `ran` staying false means
    // that it was held back and not that it came late.
    std::thread([&] { Dispatcher::post([&] { ran = true; }); }).join();
    // Runs idle callbacks only, such as pending redraws; posted work has to wait for the full
    // update() below.
    Runtime::current().update_idletasks();
    EXPECT_FALSE(ran);
    Runtime::current().update();
    EXPECT_TRUE(ran);
}

TEST_F(Dispatch, ThrowingPostedWorkIsLogged) {
    utils::LogCapture log;
    bool after_it = false;
    std::thread([&] {
        Dispatcher::post([] { throw std::runtime_error("worker result broke"); });
        // Posted after the throwing task, so it also shows that one failure does not hold up the
        // rest of the queue.
        Dispatcher::post([&] { after_it = true; });
    }).join();
    EXPECT_TRUE(gui::wait_until([&] { return after_it; }));
    EXPECT_TRUE(log.contains("exception in UI callback: worker result broke"));
}

}  // namespace
}  // namespace tralvo::presentation::tk

// Timers: order, cancellation, ownership.

#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/modal_runner.hpp"

namespace tralvo::presentation::tk {
namespace {

namespace gui = test_support::gui;

using namespace std::chrono_literals;
using Timers = gui::GuiTest;

// The timers are created in the reverse of the order they must fire, so the expected 0, 50, 100
// can come only from the delays and not from the order of creation.
TEST_F(Timers, FireOnceInTheOrderOfTheirDelays) {
    // The delays leave a slow machine (or wine) time to reach the loop
    // before the first is due: a due timer runs before idle work.
    std::vector<int> order;
    // Each handle stays in a local because destroying a Timer cancels it; a discarded return value
    // would leave the list short of three entries.
    Timer late = after(100, [&] { order.push_back(100); });
    Timer early = after(50, [&] { order.push_back(50); });
    Timer idle = after_idle([&] { order.push_back(0); });
    EXPECT_TRUE(gui::wait_until([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<int>{0, 50, 100}));
    EXPECT_FALSE(late.pending());
    late.cancel();  // cancelling a fired timer is silent
}

// Tries three ways to stop a timer: an explicit cancel, the end of the handle's scope, and
// assignment of an empty Timer. They share one flag, so a single stray callback fails the test.
TEST_F(Timers, CancelledOrDestroyedTimerNeverFires) {
    bool fired = false;
    Timer cancelled = after(0, [&] { fired = true; });
    EXPECT_TRUE(cancelled.pending());
    cancelled.cancel();
    {
        Timer dropped = after_idle([&] { fired = true; });
    }
    Timer replaced = after(0, [&] { fired = true; });
    replaced = Timer();
    // The condition should stay false, so the wait uses its full 40 ms, long enough for a callback
    // with delay 0 to show up.
    EXPECT_FALSE(gui::wait_until([&] { return fired; }, 40ms));
}

TEST_F(Timers, MovedTimerKeepsItsSchedule) {
    int fired = 0;
    Timer first = after(0, [&] { ++fired; });
    Timer second = std::move(first);
    // Reading the moved-from handle is deliberate: a move leaves it empty, and the schedule
    // belongs to the new handle.
    EXPECT_FALSE(first.pending());
    EXPECT_TRUE(second.pending());
    EXPECT_TRUE(gui::wait_until([&] { return fired == 1; }));
}

TEST_F(Timers, TimerWhoseOwnerWasDestroyedNeverFires) {
    const std::string frame = new_path(".");
    call("frame", frame);
    bool fired = false;
    Timer owned = after(frame, 10, [&] { fired = true; });
    // Detaching gives up the handle, so here only the destruction of the owning frame can stop the
    // callback.
    after_idle(frame, [&] { fired = true; }).detach();
    call("destroy", frame);
    EXPECT_FALSE(owned.pending());
    EXPECT_FALSE(gui::wait_until([&] { return fired; }, 60ms));
}

TEST_F(Timers, DetachedTimerStillFires) {
    bool fired = false;
    // The returned handle dies at the end of this statement; without detach that would cancel the
    // timer.
    after(0, [&] { fired = true; }).detach();
    EXPECT_TRUE(gui::wait_until([&] { return fired; }));
}

TEST_F(Timers, IdleCallbacksRunInsideUpdateIdletasks) {
    bool ran = false;
    Timer idle = after_idle([&] { ran = true; });
    // Runs idle callbacks without waiting for timers, so the flag must be set as soon as this call
    // returns.
    Runtime::current().update_idletasks();
    EXPECT_TRUE(ran);
}

TEST_F(Timers, ThrowingTimerIsLoggedAndOthersStillRun) {
    utils::LogCapture log;
    bool second = false;
    Timer bad = after(0, [] { throw std::runtime_error("timer broke"); });
    // Due 1 ms after the throwing timer, so it shows that the loop goes on after the exception.
    Timer good = after(1, [&] { second = true; });
    EXPECT_TRUE(gui::wait_until([&] { return second; }));
    EXPECT_TRUE(log.contains("exception in UI callback: timer broke"));
}

}  // namespace
}  // namespace tralvo::presentation::tk

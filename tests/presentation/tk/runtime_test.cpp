// The runtime: start-up settings, background errors, the main loop and an
// orderly teardown with handles still alive.

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/tk_environment.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::presentation::tk {
namespace {

namespace gui = test_support::gui;

using RuntimeTest = gui::GuiTest;

TEST_F(RuntimeTest, StartsAsTheTralvoApplicationOnThisThread) {
    EXPECT_TRUE(Runtime::exists());
    EXPECT_EQ(call("winfo", "class", ".").str(), "Tralvo");
    EXPECT_TRUE(Runtime::on_ui_thread());
    bool worker_on_ui = true;
    // The thread is joined before its result is read, so the two threads never use the variable at
    // once. It starts as true, so the check fails unless the worker really stored false.
    std::thread([&] { worker_on_ui = Runtime::on_ui_thread(); }).join();
    EXPECT_FALSE(worker_on_ui);
    EXPECT_THROW(Runtime second, std::logic_error);
}

TEST_F(RuntimeTest, BackgroundErrorOfTclCodeIsLoggedNotShown) {
    utils::LogCapture log;
    const std::string frame = gui::mapped_frame();
    call("bind", frame, "<<Bad>>", "error {tcl went wrong}");
    call("event", "generate", frame, "<<Bad>>");
    // Tcl reports background errors from the event loop, not from inside the failing binding, so
    // the log is complete only after this update.
    Runtime::current().update();
    EXPECT_TRUE(log.contains("Tcl background error: tcl went wrong"));
    EXPECT_TRUE(gui::open_toplevels().empty());  // no report dialog
}

TEST_F(RuntimeTest, MainLoopEndsWhenTheRootIsDestroyed) {
    // The timer has to be set first, because main_loop returns only when the root window is gone.
    after(20, [] { call("destroy", "."); }).detach();
    Runtime::current().main_loop();
    // The root was destroyed above, so a new runtime is started to leave a working main window.
    gui::restart_runtime([] {});
    EXPECT_TRUE(call("winfo", "exists", ".").to_bool());
}

TEST_F(RuntimeTest, TeardownDropsPostsAndLeavesLiveHandlesHarmless) {
    // The handles are held through pointers so that they can be destroyed at a chosen moment:
    // after the old runtime has ended and before the next one starts.
    auto var = std::make_unique<Var>("kept");
    var->on_write([] {});
    auto photo = std::make_unique<Photo>(2, 2);
    auto timer = std::make_unique<Timer>(after(60000, [] {}));
    const std::string cmd = create_command("", [] {});
    bool queued_task_ran = false;
    std::atomic<bool> stop = false;
    std::atomic<int> queued = 0;
    std::thread worker([&] {
        while (!stop)
            if (Dispatcher::post([&] { queued_task_ran = true; })) ++queued;
    });
    // Let posts queue up, then end the runtime under the running worker.
    while (queued < 20)
        std::this_thread::yield();

    // This function runs between the two runtimes. The worker is stopped and joined here, so none
    // of its posts can reach the new queue. The handles and the command are then released with no
    // interpreter present, which must do nothing harmful.
    gui::restart_runtime([&] {
        EXPECT_FALSE(Runtime::exists());
        EXPECT_FALSE(Dispatcher::post([] {}));
        stop = true;
        worker.join();
        EXPECT_FALSE(timer->pending());
        var.reset();
        photo.reset();
        timer.reset();
        delete_command(cmd);
    });
    // Tasks carried over from the old queue would run in this update and set the flag. The post
    // after it shows that the new runtime accepts and runs tasks again.
    Runtime::current().update();
    EXPECT_FALSE(queued_task_ran);
    EXPECT_TRUE(Dispatcher::post([&] { queued_task_ran = true; }));
    Runtime::current().update();
    EXPECT_TRUE(queued_task_ran);
}

}  // namespace
}  // namespace tralvo::presentation::tk

// Grabs, modal waits and the grab given back after a nested dialog.

#include <chrono>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "support/gui/grab_refusal.hpp"
#include "support/gui/gui_test.hpp"
#include "support/gui/modal_runner.hpp"

namespace tralvo::presentation::tk {
namespace {

namespace gui = test_support::gui;

using namespace std::chrono_literals;
using Modal = gui::GuiTest;

// A shown toplevel over `parent`, transient for it.
std::string shown_dialog(const std::string& parent) {
    const std::string dialog = new_path(parent);
    call("toplevel", dialog);
    call("wm", "transient", dialog, parent);
    call("wm", "geometry", dialog, "220x120+60+60");
    // Tk maps windows and applies their geometry at idle time, and a grab on a window that is not
    // viewable fails. Without this step grab_modal could be called too early.
    Runtime::current().update_idletasks();
    return dialog;
}

// Opens a modal dialog over `parent` and waits until it is gone.
void open_modal(const std::string& parent) {
    const std::string dialog = shown_dialog(parent);
    // The grab is taken before the wait, since wait_window returns only once the dialog is gone.
    // Events are still handled during the wait, which lets timers and nested dialogs run inside
    // it.
    grab_modal(dialog);
    wait_window(dialog);
}

TEST_F(Modal, NestedDialogGivesTheGrabBackToTheOuterOne) {
    std::string outer_grab, inner_grab, grab_after_inner, grab_at_end;
    const bool outer_ok =
        gui::run_modal([] { open_modal("."); },
                       [&](const std::string& outer) {
                           // The path is turned into a fixed word when the holder is the expected
                           // one. Otherwise the real path is kept, so a failure shows which window
                           // had the grab.
                           outer_grab = grab_current() == outer ? "outer" : grab_current();
                           const bool inner_ok = gui::run_modal(
                               [&] { open_modal(outer); },
                               [&](const std::string& inner) {
                                   inner_grab = grab_current() == inner ? "inner" : grab_current();
                                   // Closed by a timer inside its own wait loop.
                                   after(inner, 20, [inner] { call("destroy", inner); }).detach();
                               });
                           EXPECT_TRUE(inner_ok);
                           // The grab may come back a little after the inner dialog has gone, so
                           // the test handles events for up to a second before it records the
                           // holder.
                           gui::wait_until([&] { return grab_current() == outer; }, 1s);
                           grab_after_inner = grab_current() == outer ? "outer" : grab_current();
                           after(outer, 20, [outer] { call("destroy", outer); }).detach();
                       });
    EXPECT_TRUE(outer_ok);
    // The last release may still be waiting in the event queue when the outer dialog's wait ends,
    // so pending events are handled before the final reading.
    Runtime::current().update();
    grab_at_end = grab_current();
    EXPECT_EQ(outer_grab, "outer");
    EXPECT_EQ(inner_grab, "inner");
    EXPECT_EQ(grab_after_inner, "outer");
    EXPECT_EQ(grab_at_end, "");
}

TEST_F(Modal, GrabIsNotGivenBackWhenAnotherWindowTookIt) {
    const std::string first = shown_dialog(".");
    const std::string second = shown_dialog(".");
    const std::string third = shown_dialog(".");
    grab_modal(first);
    grab_modal(second);
    grab_set(third);
    // The second dialog took the grab from the first and would normally hand it back when
    // destroyed. The third has taken it since, so the close must leave it alone.
    call("destroy", second);
    Runtime::current().update();
    EXPECT_EQ(grab_current(), third);
}

TEST_F(Modal, GrabIsNotGivenBackToAWindowThatIsGone) {
    utils::LogCapture log;
    const std::string first = shown_dialog(".");
    const std::string second = shown_dialog(".");
    grab_modal(first);
    grab_modal(second);
    // The first dialog goes while the second still remembers it as the earlier holder. Closing the
    // second must then skip the restore, because a grab on a missing window is a Tcl error that
    // would show up in the captured log.
    call("destroy", first);
    call("destroy", second);
    Runtime::current().update();
    EXPECT_EQ(grab_current(), "");
    EXPECT_FALSE(log.contains("exception"));
}

TEST_F(Modal, GrabRetriedAfterPlacingStillRestoresTheFirstHolder) {
    const std::string holder = shown_dialog(".");
    grab_modal(holder);
    const std::string dialog = shown_dialog(".");
    {
        gui::GrabFailsOnce refusing;
        // The refused attempt must leave the old holder in place and must not spoil what is
        // remembered for later. After the retry succeeds, closing the dialog has to lead back to
        // `holder`, not to nothing or to the dialog itself.
        EXPECT_THROW(grab_modal(dialog), TclError);
        EXPECT_EQ(grab_current(), holder);
        grab_modal(dialog);  // the retry after placing
        EXPECT_EQ(grab_current(), dialog);
    }
    call("destroy", dialog);
    Runtime::current().update();
    EXPECT_EQ(grab_current(), holder);
}

TEST_F(Modal, WatchdogEndsADialogThatNobodyCloses) {
    bool returned = false;
    const auto never_closes = [&] {
        // The driver does nothing, so only the 100 ms limit can end the wait. The result is then
        // false, and the line after it shows that control came back to the caller.
        EXPECT_FALSE(gui::run_modal([] { open_modal("."); }, [](const std::string&) {}, 100ms));
        returned = true;
    };
    // This macro wants exactly one failure containing the given text. The EXPECT_FALSE inside must
    // therefore pass, leaving the runner's own message as the only failure.
    EXPECT_NONFATAL_FAILURE(never_closes(), "still open after 100 ms");
    EXPECT_TRUE(returned);
    EXPECT_TRUE(gui::open_toplevels().empty());
}

TEST_F(Modal, RunnerFailsWhenNoDialogOpens) {
    const auto nothing_opens = [] {
        EXPECT_FALSE(gui::run_modal([] {}, [](const std::string&) {}));
    };
    EXPECT_NONFATAL_FAILURE(nothing_opens(), "no dialog opened");
}

TEST_F(Modal, WaitingForAWindowThatIsGoneReturnsAtOnce) {
    // Tcl's own wait command reports an error for an unknown window. A dialog can be closed before
    // its caller starts to wait, so the wrapper must treat that as already finished.
    EXPECT_NO_THROW(wait_window(".no_such_window"));
}

}  // namespace
}  // namespace tralvo::presentation::tk

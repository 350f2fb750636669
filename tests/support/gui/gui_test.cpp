/*
 * Brings the main window to a known state before a test, then clears up after it and compares the
 * registry counts with those taken in SetUp. The order in TearDown matters: widgets go first, then
 * grabs, callbacks and timers, with the event loop run in between, so that the final count sees
 * only what is really left.
 */
#include "support/gui/gui_test.hpp"

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/modal.hpp"
#include "tralvo/presentation/tk/runtime.hpp"
#include "tralvo/presentation/tk/timer.hpp"

namespace tralvo::test_support::gui {

namespace tk = presentation::tk;

void GuiTest::SetUp() {
    ASSERT_TRUE(tk::Runtime::exists()) << "no Tk runtime";
    tk::call("wm", "deiconify", ".");
    tk::call("wm", "geometry", ".", "1000x700+0+0");
    tk::call("tk", "scaling", 1.3333333333);
    tk::Runtime::current().update();
    baseline_ = tk::registry_counts();
}

void GuiTest::TearDown() {
    // GoogleTest calls TearDown even after a fatal failure in SetUp, so a missing runtime has to
    // be handled here too.
    if (!tk::Runtime::exists()) return;
    for (const std::string& child : tk::call("winfo", "children", ".").strings()) {
        try {
            tk::call("destroy", child);
        } catch (const tk::TclError&) {
            // Destroyed with an earlier sibling.
        }
    }
    for (const std::string& holder : tk::call("grab", "current").strings())
        tk::grab_release(holder);
    tk::Runtime::current().update();
    tk::release_callbacks(".");
    tk::cancel_all_timers();
    tk::Runtime::current().update();
    EXPECT_EQ(tk::registry_counts(), baseline_) << "the test left callbacks or objects behind";
}

}  // namespace tralvo::test_support::gui

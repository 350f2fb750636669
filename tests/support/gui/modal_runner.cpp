/*
 * Drives code that blocks in its own event loop, by arming Tk timers before the blocking call. In
 * run_modal a poll looks for a new dialog and a watchdog limits the wait; both fire from inside
 * the opener. A dialog counts as new when its path was not among the toplevels shown beforehand.
 * The callbacks hold references to locals, so the timers must be cancelled or gone before the
 * function's variables are.
 */
#include "support/gui/modal_runner.hpp"

#include <algorithm>
#include <charconv>
#include <exception>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/runtime.hpp"
#include "tralvo/presentation/tk/timer.hpp"

namespace tralvo::test_support::gui {
namespace {

namespace tk = presentation::tk;

void collect_toplevels(const std::string& window, std::vector<std::string>& out) {
    for (const std::string& child : tk::call("winfo", "children", window).strings()) {
        // A widget is a toplevel when Tk names it as its own toplevel. Menus pass that test too,
        // hence the class check, but their children are still searched. Parents are listed before
        // their children.
        const bool toplevel = tk::call("winfo", "toplevel", child).str() == child;
        if (toplevel && tk::call("winfo", "class", child).str() != "Menu") out.push_back(child);
        collect_toplevels(child, out);
    }
}

// The N of a path ending in ".wN" (0 for other names), to find the newest.
std::uint64_t path_number(const std::string& path) {
    // ".w3.w12" gives 12, and ".w3.entry" gives 0, because only the last part of the path counts.
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.compare(dot, 2, ".w") != 0) return 0;
    std::uint64_t n = 0;
    std::from_chars(path.data() + dot + 2, path.data() + path.size(), n);
    return n;
}

// Shown toplevels: Tk's own dialogs keep theirs withdrawn between uses.
std::vector<std::string> shown_toplevels() {
    std::vector<std::string> shown;
    for (const std::string& top : open_toplevels())
        if (tk::call("winfo", "ismapped", top).to_bool()) shown.push_back(top);
    return shown;
}

std::vector<std::string> shown_since(const std::vector<std::string>& before) {
    std::vector<std::string> added;
    for (const std::string& top : shown_toplevels())
        if (std::find(before.begin(), before.end(), top) == before.end()) added.push_back(top);
    return added;
}

}  // namespace

std::vector<std::string> open_toplevels() {
    std::vector<std::string> out;
    collect_toplevels(".", out);
    return out;
}

bool run_modal(const std::function<void()>& opener,
               const std::function<void(const std::string& dialog)>& inside,
               std::chrono::milliseconds timeout) {
    // Must be taken before the opener runs, or the new dialog would count as an old one.
    const std::vector<std::string> before = shown_toplevels();
    bool ran = false;
    bool expired = false;
    tk::Timer poll;
    std::function<void()> look = [&] {
        const std::vector<std::string> added = shown_since(before);
        if (added.empty()) {
            // Nothing new yet, so look again in 10 ms. Once a dialog is found the poll is not
            // armed again, so `inside` runs at most once.
            poll = tk::after(10, look);
            return;
        }
        // Set before `inside` runs, so that a throw there is reported once and not also as "no
        // dialog opened".
        ran = true;
        // On Windows the toplevel is mapped before its children: they are
        // laid out and mapped at idle time.
        tk::Runtime::current().update_idletasks();
        // Comparing numbers picks ".w12" over ".w9", which a comparison of strings would get
        // wrong.
        const auto newest = std::max_element(
            added.begin(), added.end(),
            [](const auto& a, const auto& b) { return path_number(a) < path_number(b); });
        // The callback runs from the event loop, so an exception becomes a test failure here
        // instead of passing through it. The dialog may still be open then, and the watchdog deals
        // with it.
        try {
            inside(*newest);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "driving dialog " << *newest << " threw: " << error.what();
        }
    };
    poll = tk::after(0, look);
    tk::Timer watchdog = tk::after(static_cast<int>(timeout.count()), [&] {
        expired = true;
        std::vector<std::string> added = shown_since(before);
        ADD_FAILURE() << "a modal dialog was still open after " << timeout.count() << " ms";
        // The list has parents first, so reversing it destroys nested dialogs before the ones that
        // hold them.
        std::reverse(added.begin(), added.end());
        for (const std::string& top : added) {
            try {
                tk::call("destroy", top);
            } catch (const tk::TclError&) {
                // Gone with its parent.
            }
        }
    });
    opener();
    // When the opener returns without showing a dialog, the poll is still armed and would later
    // use locals that are gone.
    poll.cancel();
    watchdog.cancel();
    if (!ran && !expired) ADD_FAILURE() << "no dialog opened";
    return ran && !expired;
}

bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    bool expired = false;
    tk::Timer deadline = tk::after(static_cast<int>(timeout.count()), [&] { expired = true; });
    // A short tick, so that a condition set by another thread is seen soon.
    tk::Timer tick;
    std::function<void()> rearm = [&] { tick = tk::after(5, rearm); };
    rearm();
    while (!done() && !expired)
        tk::Runtime::current().do_one_event(true);
    // Asks once more, so that a condition met by the last event counts even when the deadline
    // passed with it. `done` is called many times and should have no side effects.
    return done();
}

}  // namespace tralvo::test_support::gui

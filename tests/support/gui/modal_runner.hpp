#pragma once

// Driving modal dialogs from inside their own wait loop, with deadlines, so
// that no GUI test can hang.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tralvo::test_support::gui {

// Every toplevel window now open (menus left out), "." excluded.
std::vector<std::string> open_toplevels();

// Calls `opener`, which opens a modal dialog and waits in it. Once a toplevel
// that was not shown before is shown (the newest, when several are), `inside`
// runs with its path inside that wait; it should close the dialog, and may
// open a nested one with another run_modal. A watchdog destroys the
// toplevels shown meanwhile after `timeout` and fails the test. Returns
// whether `inside` ran and the watchdog stayed quiet.
bool run_modal(const std::function<void()>& opener,
               const std::function<void(const std::string& dialog)>& inside,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Runs the event loop until `done` holds or `timeout` has passed; returns
// `done()`.
bool wait_until(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace tralvo::test_support::gui

/*
 * Wraps Tk's grab commands and makes modal grabs nest. The first grab_modal for a dialog records
 * the current holder and hooks the dialog's destruction; the hook queues an idle callback that
 * hands the grab back. With .a holding the grab and .b opened over it, destroying .b returns the
 * grab to .a.
 */
#include "tralvo/presentation/tk/modal.hpp"

#include <unordered_set>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/registry.hpp"
#include "tralvo/presentation/tk/runtime.hpp"
#include "tralvo/presentation/tk/timer.hpp"

namespace tralvo::presentation::tk {
namespace {

// Dialogs whose destroy hook is already registered; the hook removes its own entry.
std::unordered_set<std::string>& restoring() {
    static auto& dialogs = *new std::unordered_set<std::string>;
    return dialogs;
}

void give_grab_back(const std::string& holder) {
    try {
        // The checks run at idle time, when another dialog may have taken the grab or the holder
        // may have gone. Existence comes first because asking whether a missing window is viewable
        // is a Tcl error.
        if (!grab_current().empty()) return;
        if (!call("winfo", "exists", holder).to_bool()) return;
        if (!call("winfo", "viewable", holder).to_bool()) return;
        grab_set(holder);
    } catch (const TclError&) {
        // The holder cannot take the grab now; it stays without one.
    }
}

}  // namespace

std::string grab_current() {
    const std::vector<std::string> windows = call("grab", "current").strings();
    return windows.empty() ? std::string() : windows.front();
}

void grab_set(const std::string& window) {
    call("grab", "set", window);
}

void grab_release(const std::string& window) {
    call("grab", "release", window);
}

void grab_modal(const std::string& dialog) {
    if (!restoring().contains(dialog)) {
        // Read before the dialog takes the grab, or the dialog would be recorded as its own
        // predecessor.
        const std::string holder = grab_current();
        on_destroy(dialog, [dialog, holder] {
            restoring().erase(dialog);
            if (holder.empty() || holder == dialog) return;
            if (!call("winfo", "exists", holder).to_bool()) return;
            // The dialog's own grab ends only after this notification.
            after_idle(holder, [holder] { give_grab_back(holder); }).detach();
        });
        // Marked before grab_set, which may throw: a retry then skips the hook and keeps the first
        // holder.
        restoring().insert(dialog);
    }
    grab_set(dialog);
}

void wait_window(const std::string& window) {
    Runtime::current().wait_window(window);
}

}  // namespace tralvo::presentation::tk

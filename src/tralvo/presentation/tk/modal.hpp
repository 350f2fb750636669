#pragma once

// Input grabs and modal waits.
//
// A modal dialog, in order: create the toplevel; title, background,
// "wm resizable 0 0", "wm transient parent"; build; centre (after
// "update idletasks" the sizes are real); grab_modal(dialog); bind the close
// request, <Escape> and <Return> on the toplevel; then wait_window(dialog),
// which returns on any destruction of the dialog, its parent's included.
// After the wait, re-check whatever the caller holds weakly.

#include <string>

namespace tralvo::presentation::tk {

// The window that holds the grab now, or "" when none does.
std::string grab_current();
// Throws TclError, e.g. "grab failed: window not viewable".
void grab_set(const std::string& window);
void grab_release(const std::string& window);

// Takes a local grab for a modal dialog and, when the dialog is destroyed,
// gives the grab back to the window that held it before: once idle, if no
// window has taken the grab meanwhile and that window still exists and is
// viewable. A grab that cannot be set yet (the dialog not viewable) throws
// TclError; call again after placing the dialog: the earlier holder is
// remembered from the first call.
void grab_modal(const std::string& dialog);

// Tk's "tkwait window" on the runtime (Runtime::wait_window).
void wait_window(const std::string& window);

}  // namespace tralvo::presentation::tk

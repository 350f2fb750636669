#pragma once

// What a window manager's close button does: the ICCCM message
// WM_PROTOCOLS / WM_DELETE_WINDOW to a toplevel's X window (its wrapper,
// Tk's "wm frame"). Apart from the tests' other code, since Xlib's macros
// clash with GoogleTest's names.

namespace tralvo::app_test {

// False when the X display cannot be opened.
bool send_close_request(unsigned long window_id);

}  // namespace tralvo::app_test

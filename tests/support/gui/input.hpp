#pragma once

// Simulated user input for GUI tests, through "event generate". Each helper
// ends with "update", so the handlers have run when it returns.

#include <string>
#include <string_view>
#include <utility>

namespace tralvo::test_support::gui {

// The window's top-left corner on the screen.
std::pair<int, int> screen_position(const std::string& window);

// <Enter>, <ButtonPress-1> and <ButtonRelease-1> at (x, y) inside `window`;
// Tk fills in the screen position.
void click(const std::string& window, int x = 5, int y = 5);
void press(const std::string& window, int x = 5, int y = 5);
// A release delivered to `window` (which had the press) with the pointer at
// screen position (X, Y), possibly outside every window of the application.
void release_at(const std::string& window, int screen_x, int screen_y);

// <Enter> / <Leave> on the window.
void hover(const std::string& window);
void leave(const std::string& window);

// Forces the focus onto `window` (generated keys without focus are dropped),
// then sends the key: a keysym ("Escape", "Return", "a") or a full event
// sequence ("<Control-f>").
void key(const std::string& window, std::string_view keysym_or_sequence);

// Inserts `text` at the insertion cursor of an entry or text widget, as
// typing does (the -textvariable traces fire).
void type(const std::string& window, std::string_view text);
// Deletes all text of an entry (or, with "1.0", of a text widget).
void clear_text(const std::string& window, std::string_view first = "0");

// A <MouseWheel> event with `delta` (+120 per notch away from the user).
void wheel(const std::string& window, int delta);
// X11's form of the same: `notches` presses of button 4 (up, > 0) or 5.
void wheel_buttons(const std::string& window, int notches);
// Whether this Tk reports wheel turns as buttons 4 and 5 (X11 does; on
// Windows they come as <MouseWheel> only, and buttons 4 and 5 are the
// mouse's side buttons).
bool wheel_comes_as_buttons();

// What the window manager's close button does: runs the toplevel's
// WM_DELETE_WINDOW handler, or destroys it when there is none.
void close_request(const std::string& toplevel);

// Two clicks inside the row's bounding box (scrolled into view first), which
// the treeview's class bindings select and which <Double-1> sees.
void double_click_row(const std::string& tree, const std::string& iid);

}  // namespace tralvo::test_support::gui

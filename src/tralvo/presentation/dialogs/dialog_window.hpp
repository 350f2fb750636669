#pragma once

// The steps that the modal dialogs share: setting up the dialog's toplevel
// window, placing a dialog over a reference window, and wiring the keys and
// the close request.
//
// A modal dialog, in order: make_dialog_window; build the content;
// place_dialog over the parent; bind_dialog_keys; tk::grab_modal. Its entry
// point then waits with tk::wait_window.

#include <functional>
#include <string>

namespace tralvo::presentation {

// Creates the toplevel `dialog` (a Tk child of `parent`, so it dies with it)
// with the window title `title` and the background `background`; the window
// cannot be resized and is transient for the toplevel that holds `parent`.
void make_dialog_window(const std::string& dialog, const std::string& parent,
                        const std::string& title, const std::string& background);

// The dialog placement rule. After the pending idle work (so the sizes are
// final), puts `window` at x = max(px, px + (pw - w) div 2) and
// y = max(py, py + (ph - h) div 3), where (px, py) is `reference`'s corner on
// the screen, pw x ph its size, w x h the window's size and div rounds
// toward minus infinity. Only the position is set ("+x+y", "+-5+10" for a
// negative x), and it is not kept inside the screen.
void place_dialog(const std::string& window, const std::string& reference);

// Binds the close request and <Escape> on `dialog` to `on_escape`, and
// <Return> to `on_return` unless it is empty. The key bindings sit on the
// toplevel, so they act while the keyboard focus is anywhere inside it.
void bind_dialog_keys(const std::string& dialog, std::function<void()> on_escape,
                      std::function<void()> on_return = {});

}  // namespace tralvo::presentation

#pragma once

// The Tk binding: Tcl/Tk 8.6 from C++. Include this header; only the binding
// itself includes tcl.h and tk.h.
//
// Calling Tk. call() passes one C++ argument per Tcl word, so text is always
// data (never spliced into a script). Lists, fonts, pad pairs and option
// values are List / Font / numbers; results are Obj (str(), to_int(), ...).
// A Tcl error is a TclError.
//
//   call("ttk::label", label, "-text", name, "-font", Font{family, 10, "bold"});
//   call(tree, "insert", "", "end", "-id", iid, "-values", List::of(values));
//   const int width = call("winfo", "width", path()).to_int();
//
// A widget class. Derive from Widget, create the Tk window in the
// constructor, wire callbacks in build(), make instances with create<T>():
//
//   class Card : public Widget {
//   public:
//       Card(const std::string& parent, Theme& theme) : Widget(new_path(parent)), theme_(theme) {
//           call("canvas", path(), "-highlightthickness", 0);
//       }
//   private:
//       void build() override {
//           bind("<Configure>", [this](const Event& e) { redraw(*e.width); });
//           close_ = command([this] { destroy(); });   // for a -command option
//       }
//   };
//   auto card = create<Card>(page->path(), theme);    // held until its window dies
//
// Handlers made through the Widget helpers run only while the object lives
// and may capture `this`; free bind()/create_command()/after() take any
// callable, which should capture weak_ptrs. Inside a Widget the member
// helpers hide the free functions: write tk::after(owner, ms, fn) and
// tk::bind(tag, sequence, fn) there. Every callback runs through the
// exception boundary: an exception is logged at ERROR ("exception in UI
// callback: ...") and the event loop goes on. A handler returns void, or
// Break to stop the event at its binding tag.
//
// Nested lists: List{List{a, b}, c}, but List{Obj(List{a, b})} when the
// inner list is the only element (compilers differ on List{List{...}}).
//
// Timers. after(owner, ms, fn) / after_idle(owner, fn) return a Timer that
// cancels on destruction; keep it, or detach() it. Owned timers die with
// their window.
//
// Worker threads never touch Tcl: they post plain values back with
// Dispatcher::post(fn), which runs fn on the user-interface thread.
//
// Modal dialogs. grab_modal(dialog) takes the grab and gives it back to the
// previous holder when the dialog dies; wait_window(dialog) waits in a
// nested loop. Re-check weak pointers after every wait. Tk's file dialogs
// are ask_save_file / ask_open_file; pages reach them, like every dialog,
// through their Dialogs (dialogs/page_dialogs.hpp).
//
// Tests: GUI fixtures derive from test_support::gui::GuiTest
// (tests/support/gui), which checks that each test leaves no callback
// behind; gui::run_modal drives a dialog from inside its wait loop, and
// widget_at<T>(path) gives the object behind a window.

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/command.hpp"
#include "tralvo/presentation/tk/dispatcher.hpp"
#include "tralvo/presentation/tk/empty_image.hpp"
#include "tralvo/presentation/tk/event.hpp"
#include "tralvo/presentation/tk/exception_boundary.hpp"
#include "tralvo/presentation/tk/file_dialogs.hpp"
#include "tralvo/presentation/tk/font.hpp"
#include "tralvo/presentation/tk/modal.hpp"
#include "tralvo/presentation/tk/obj.hpp"
#include "tralvo/presentation/tk/paths.hpp"
#include "tralvo/presentation/tk/photo.hpp"
#include "tralvo/presentation/tk/protocol.hpp"
#include "tralvo/presentation/tk/registry.hpp"
#include "tralvo/presentation/tk/runtime.hpp"
#include "tralvo/presentation/tk/style.hpp"
#include "tralvo/presentation/tk/tcl_error.hpp"
#include "tralvo/presentation/tk/timer.hpp"
#include "tralvo/presentation/tk/var.hpp"
#include "tralvo/presentation/tk/widget.hpp"

#pragma once

// Runtime: the one Tcl interpreter with Tk, for the whole process.
//
// Construction initialises Tcl and Tk (a missing $DISPLAY is a TclError),
// records the user-interface thread, and routes Tcl's background errors to
// the logger instead of Tk's modal report dialog. Destruction stops the
// dispatcher, destroys ".", drops every remaining callback and deletes the
// interpreter; Tcl itself is never finalised, so worker threads that are
// still running never meet a dead Tcl library.

#include <string>

struct Tcl_Interp;

namespace tralvo::presentation::tk {

class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The live runtime; throws std::logic_error when there is none.
    static Runtime& current();
    static bool exists() noexcept;
    // Whether the calling thread is the one that created the runtime.
    static bool on_ui_thread() noexcept;

    Tcl_Interp* interp() const noexcept { return interp_; }

    // Runs events until no Tk main window is left ("." destroyed).
    void main_loop();
    // Tk's "update" and "update idletasks".
    void update();
    void update_idletasks();
    // Tk's "tkwait window": a nested event loop, timers and posted work
    // included, that returns once `path` is destroyed (at once when it does
    // not exist).
    void wait_window(const std::string& path);
    // Handles one event; with `wait`, sleeps until there is one. Returns
    // whether an event was handled.
    bool do_one_event(bool wait = true);

  private:
    Tcl_Interp* interp_ = nullptr;
};

}  // namespace tralvo::presentation::tk

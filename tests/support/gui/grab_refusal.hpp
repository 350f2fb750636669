#pragma once

// Tk refuses a grab now and then ("grab failed: window not viewable", e.g.
// while a mouse button is held). While a GrabFailsOnce exists, the next
// "grab set" fails so, once; the other grab commands work as usual.

#include "tralvo/presentation/tk/call.hpp"

namespace tralvo::test_support::gui {

class GrabFailsOnce {
  public:
    GrabFailsOnce() {
        namespace tk = presentation::tk;
        tk::call("rename", "::grab", "::tralvo_real_grab");
        tk::call("proc", "::grab", "args",
                 "if {[lindex $args 0] eq {set} && ![info exists ::tralvo_grab_failed]} {\n"
                 "    set ::tralvo_grab_failed 1\n"
                 "    error {grab failed: window not viewable}\n"
                 "}\n"
                 "uplevel 1 [list ::tralvo_real_grab {*}$args]");
    }
    ~GrabFailsOnce() {
        namespace tk = presentation::tk;
        tk::call("rename", "::grab", "");
        tk::call("rename", "::tralvo_real_grab", "::grab");
        tk::call("unset", "-nocomplain", "::tralvo_grab_failed");
    }
    GrabFailsOnce(const GrabFailsOnce&) = delete;
    GrabFailsOnce& operator=(const GrabFailsOnce&) = delete;

    // Whether the refusal has happened.
    static bool refused() {
        return presentation::tk::call("info", "exists", "::tralvo_grab_failed").to_bool();
    }
};

}  // namespace tralvo::test_support::gui

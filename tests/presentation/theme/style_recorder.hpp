#pragma once

// Records every "ttk::style" call while it lives, and can make one kind of
// call fail, by putting a Tcl procedure in front of the real command.

#include <string>
#include <vector>

#include "tralvo/presentation/tk/call.hpp"

namespace tralvo::presentation {

class StyleRecorder {
  public:
    // `fail_verb` and `fail_style` name the call to refuse, such as
    // ("configure", "Treeview") or ("theme", "use"); empty refuses none.
    explicit StyleRecorder(const std::string& fail_verb = {}, const std::string& fail_style = {}) {
        tk::call("namespace", "eval", "::tralvo_test", "");
        tk::call("set", "::tralvo_test::calls", tk::List{});
        tk::call("set", "::tralvo_test::refuse", tk::List{fail_verb, fail_style});
        tk::call("rename", "::ttk::style", "::tralvo_test::style");
        tk::call("proc", "::ttk::style", "args", R"(
            lappend ::tralvo_test::calls $args
            if {[lrange $args 0 1] eq $::tralvo_test::refuse} { error "refused" }
            uplevel 1 [list ::tralvo_test::style {*}$args]
        )");
    }
    ~StyleRecorder() {
        tk::call("rename", "::ttk::style", "");
        tk::call("rename", "::tralvo_test::style", "::ttk::style");
    }
    StyleRecorder(const StyleRecorder&) = delete;
    StyleRecorder& operator=(const StyleRecorder&) = delete;

    // Each call's words, in order.
    std::vector<std::vector<std::string>> calls() const {
        std::vector<std::vector<std::string>> out;
        for (const tk::Obj& call : tk::call("set", "::tralvo_test::calls").elements())
            out.push_back(call.strings());
        return out;
    }
};

}  // namespace tralvo::presentation

#pragma once

// Internal to the binding: the Tcl and Tk C API and the runtime's interpreter.
// Only the binding's own sources include this header.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include <tcl.h>
#include <tk.h>

namespace tralvo::presentation::tk::detail {

// The interpreter of the live Runtime; throws std::logic_error when none.
Tcl_Interp* interp();

// Whether a Runtime exists and has not begun its teardown.
bool runtime_alive() noexcept;

// In debug builds, stops the program when called off the user-interface
// thread.
void assert_ui_thread() noexcept;

// The Tk window at `path`, or nullptr when there is none.
Tk_Window find_window(std::string_view path) noexcept;

// Tcl's current error as a TclError, and the result reset.
[[noreturn]] void throw_result_error(Tcl_Interp* interp);

// Room for `count` Tcl_Obj pointers (the words of a command, the elements
// of a list): on the stack for a few, on the heap for more.
class ObjPointers {
  public:
    explicit ObjPointers(std::size_t count) {
        if (count > kInline) heap_.resize(count);
    }
    Tcl_Obj** data() noexcept { return heap_.empty() ? inline_.data() : heap_.data(); }

  private:
    static constexpr std::size_t kInline = 24;
    std::array<Tcl_Obj*, kInline> inline_{};
    std::vector<Tcl_Obj*> heap_;
};

}  // namespace tralvo::presentation::tk::detail

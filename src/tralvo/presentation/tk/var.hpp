#pragma once

// Var: a global Tcl variable ::tralvo::vN for -textvariable and the like,
// with write traces.
//
//   Var search;                                   // holds ""
//   call("ttk::entry", entry, "-textvariable", search);
//   search.on_write([weak] { ... });              // every insert, delete and set()
//
// Traces fire synchronously inside each write, our own set() included, and
// run through the exception boundary. The destructor removes the traces and
// unsets the variable.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tralvo/presentation/tk/obj.hpp"

namespace tralvo::presentation::tk {

class Var {
  public:
    explicit Var(std::string_view initial = {});
    Var(Var&& other) noexcept;
    Var& operator=(Var&& other) noexcept;
    Var(const Var&) = delete;
    Var& operator=(const Var&) = delete;
    ~Var();

    const std::string& name() const noexcept;
    std::string get() const;
    void set(std::string_view value);
    void on_write(std::function<void()> fn);

    Obj to_obj() const { return Obj(name()); }

  private:
    struct State;
    void release() noexcept;
    std::unique_ptr<State> state_;
};

}  // namespace tralvo::presentation::tk

#pragma once

// C++ callables as Tcl commands, for options such as -command.
//
//   const std::string cmd = create_command(button_path, [weak] { ... });
//   call("menu_path", "add", "command", "-label", label, "-command", cmd);
//
// The callable takes no argument, or the words Tcl passes after the command
// name (const Words&), and returns void or Propagation. It runs through the
// exception boundary, and the command lives until its owner window is
// destroyed (owner "" : until delete_command or the runtime's end). A
// command that destroys its own window during the call is safe: its record
// stays valid until the call returns.

#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tralvo/presentation/tk/exception_boundary.hpp"

struct Tcl_Obj;

namespace tralvo::presentation::tk {

using Words = std::vector<std::string>;

namespace detail {

using CommandFn = std::function<Propagation(std::span<Tcl_Obj* const> args)>;

// Registers `fn` as ::tralvo::cbN, deleted with any of `owners`.
std::string create_command(const std::vector<std::string>& owners, CommandFn fn);
Words words_of(std::span<Tcl_Obj* const> args);

template <class F, class... Args>
Propagation invoke_as_propagation(F& fn, Args&&... args) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, Args...>>) {
        fn(std::forward<Args>(args)...);
        return Propagation::Continue;
    } else {
        return fn(std::forward<Args>(args)...);
    }
}

template <class F>
CommandFn adapt_command(F fn) {
    if constexpr (std::is_invocable_v<F&, const Words&>) {
        return [fn = std::move(fn)](std::span<Tcl_Obj* const> args) mutable {
            return invoke_as_propagation(fn, words_of(args));
        };
    } else {
        static_assert(std::is_invocable_v<F&>, "a command takes no argument or const Words&");
        return [fn = std::move(fn)](std::span<Tcl_Obj* const>) mutable {
            return invoke_as_propagation(fn);
        };
    }
}

}  // namespace detail

template <class F>
std::string create_command(const std::string& owner, F fn) {
    std::vector<std::string> owners;
    if (!owner.empty()) owners.push_back(owner);
    return detail::create_command(owners, detail::adapt_command(std::move(fn)));
}

// Deletes a command made by create_command; unknown names are ignored.
void delete_command(const std::string& name) noexcept;

}  // namespace tralvo::presentation::tk

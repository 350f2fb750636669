#pragma once

// Event bindings.
//
//   bind(path, "<ButtonRelease-1>", [weak](const Event& e) { ... e.x_root ... });
//   bind(tree, "<Double-1>", [weak] { ... }, /*add=*/true);
//
// Tk runs the fixed script "::tralvo::cbN %W %x %y %X %Y %D %w %h %K %A %s %b
// %d %T"; Tk quotes each substituted value as one word, and the handler gets
// them parsed into an Event. Fields that do not apply to the event (Tk writes
// "??") have no value. A handler may take the Event or nothing, and may return
// Break to stop the event at this binding tag.
//
// bind replaces the handler of that tag and sequence (the earlier command is
// deleted); with add it is appended. A window's bindings die with it. On X11,
// binding <MouseWheel> also binds <Button-4> and <Button-5> to the same
// handler, with delta +120 and -120.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tralvo/presentation/tk/command.hpp"

namespace tralvo::presentation::tk {

struct Event {
    std::string widget;                    // %W
    std::optional<int> x, y;               // %x %y, relative to the widget
    std::optional<int> x_root, y_root;     // %X %Y, on the screen
    std::optional<int> delta;              // %D, wheel turn
    std::optional<int> width, height;      // %w %h
    std::optional<std::string> keysym;     // %K
    std::optional<std::string> character;  // %A
    std::optional<int> state;              // %s
    std::optional<int> num;                // %b, mouse button
    std::optional<std::string> detail;     // %d (Enter/Leave/Focus detail, virtual event data)
    std::optional<int> type;               // %T

    // From the fourteen words of the binding script.
    static Event parse(const Words& words);
};

using Handler = std::function<Propagation(const Event&)>;

template <class F>
Handler to_handler(F fn) {
    if constexpr (std::is_invocable_v<F&, const Event&>) {
        return [fn = std::move(fn)](const Event& event) mutable {
            return detail::invoke_as_propagation(fn, event);
        };
    } else {
        static_assert(std::is_invocable_v<F&>, "a handler takes no argument or const Event&");
        return [fn = std::move(fn)](const Event&) mutable {
            return detail::invoke_as_propagation(fn);
        };
    }
}

namespace detail {
// Binds `handler` at (tag, sequence); its commands die with any of `owners`.
void bind_handler(const std::string& tag, std::string_view sequence, Handler handler, bool add,
                  const std::vector<std::string>& owners);
}  // namespace detail

struct BindFunction {
    template <class F>
    void operator()(const std::string& tag, std::string_view sequence, F handler,
                    bool add = false) const {
        std::vector<std::string> owners;
        if (!tag.empty() && tag.front() == '.') owners.push_back(tag);
        detail::bind_handler(tag, sequence, to_handler(std::move(handler)), add, owners);
    }
};

// bind(tag, sequence, handler, add = false). `tag` is a window path (the
// binding dies with the window), a class or any other binding tag. It is a
// function object: a call with std::string arguments then never reaches
// std::bind through argument-dependent lookup.
inline constexpr BindFunction bind{};

// Binds on the tag "all" (every window of the application), replacing what
// was bound there for the sequence. With an owner, the binding is removed
// when that window is destroyed.
template <class F>
void bind_all(std::string_view sequence, F handler, const std::string& owner = {}) {
    std::vector<std::string> owners;
    if (!owner.empty()) owners.push_back(owner);
    detail::bind_handler("all", sequence, to_handler(std::move(handler)), false, owners);
}

// Removes the binding and deletes its commands.
void unbind(const std::string& tag, std::string_view sequence);
void unbind_all(std::string_view sequence);

}  // namespace tralvo::presentation::tk

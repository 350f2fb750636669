#pragma once

// Widget: the base of every C++ widget, dialog and page that owns a Tk
// window, and create<T>(), the only way to make one.
//
// create<T>(args...) runs T's constructor, which creates the Tk window at
// path(), and then build(), where shared_from_this() works. The window's
// registry entry holds the object until Tk destroys the window; callers may
// hold further shared_ptrs, and should hold weak_ptrs in callbacks.
//
// bind(), bind_on(), command(), after() and after_idle() wrap the handler so
// that it runs only while this object is alive and holds it for the call:
// such a handler may capture `this` and may destroy its own window (or its
// toplevel). They work from build() on, not in the constructor.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "tralvo/presentation/tk/command.hpp"
#include "tralvo/presentation/tk/event.hpp"
#include "tralvo/presentation/tk/obj.hpp"
#include "tralvo/presentation/tk/registry.hpp"
#include "tralvo/presentation/tk/timer.hpp"

namespace tralvo::presentation::tk {

class Widget : public std::enable_shared_from_this<Widget> {
  public:
    virtual ~Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    const std::string& path() const noexcept { return path_; }
    Obj to_obj() const { return Obj(path_); }

    bool exists() const;
    void destroy();

    // "path configure -option value ..." and "path cget -option".
    template <class... Words>
    void configure(const Words&... words) {
        configure_words({Obj(words)...});
    }
    Obj cget(std::string_view option) const;

  protected:
    explicit Widget(std::string path) : path_(std::move(path)) {}

    // The second half of construction; see create<T>.
    virtual void build() {}

    // `fn`, run only while this object lives (a no-op after it died).
    template <class F>
    auto guarded(F fn) {
        std::weak_ptr<Widget> weak = weak_from_this();
        if (weak.expired())
            throw std::logic_error("callbacks need an object made by create<T>, from build() on");
        return [ weak = std::move(weak), fn = std::move(fn) ](
            auto&&... args) mutable requires std::is_invocable_v<F&, decltype(args)...> {
            using R = std::invoke_result_t<F&, decltype(args)...>;
            const std::shared_ptr<Widget> alive = weak.lock();
            if constexpr (std::is_void_v<R>) {
                if (alive) fn(std::forward<decltype(args)>(args)...);
            } else {
                if (!alive) return R{};
                return fn(std::forward<decltype(args)>(args)...);
            }
        };
    }

    // On this window.
    template <class F>
    void bind(std::string_view sequence, F handler, bool add = false) {
        detail::bind_handler(path_, sequence, to_handler(guarded(std::move(handler))), add,
                             {path_});
    }
    // On another window or tag (a child, the toplevel, "all"): removed when
    // either that window or this object's window is destroyed.
    template <class F>
    void bind_on(const std::string& target, std::string_view sequence, F handler,
                 bool add = false) {
        std::vector<std::string> owners{path_};
        if (!target.empty() && target.front() == '.' && target != path_) owners.push_back(target);
        detail::bind_handler(target, sequence, to_handler(guarded(std::move(handler))), add,
                             owners);
    }
    // A command for -command options, deleted with this window.
    template <class F>
    std::string command(F fn) {
        return detail::create_command({path_}, detail::adapt_command(guarded(std::move(fn))));
    }
    template <class F>
    Timer after(int ms, F fn) {
        return tk::after(path_, ms, guarded(std::move(fn)));
    }
    template <class F>
    Timer after_idle(F fn) {
        return tk::after_idle(path_, guarded(std::move(fn)));
    }

  private:
    template <class T, class... Args>
    friend std::shared_ptr<T> create(Args&&... args);
    void configure_words(std::initializer_list<Obj> words);

    std::string path_;
};

// The object of type T (or derived from it) that create made for the window
// at `path`, or nullptr. Tests reach a dialog they only know by its path so.
template <class T>
std::shared_ptr<T> widget_at(const std::string& path) {
    for (const std::shared_ptr<Widget>& object : detail::objects_at(path))
        if (auto typed = std::dynamic_pointer_cast<T>(object)) return typed;
    return nullptr;
}

// Makes a T (derived from Widget): constructor, then build(). Throws
// std::logic_error when the constructor made no Tk window at path().
template <class T, class... Args>
std::shared_ptr<T> create(Args&&... args) {
    static_assert(std::is_base_of_v<Widget, T>, "create<T> makes Widgets");
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    Widget& widget = *object;
    if (!widget.exists()) throw std::logic_error("create<T>: no window at " + widget.path());
    detail::adopt(widget.path(), object);
    widget.build();
    return object;
}

}  // namespace tralvo::presentation::tk

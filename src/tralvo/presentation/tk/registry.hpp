#pragma once

// What the binding keeps alive on behalf of Tk windows.
//
// Each window may own Tcl commands, timers, objects (the Widgets made by
// create<T>) and destroy hooks. When Tk destroys the window, the binding sees
// its own DestroyNotify (a Tk event handler, not a <Destroy> binding, which
// on a toplevel would fire for every child) and then, in this order: runs the
// hooks, deletes the commands (also from every binding and protocol they
// were installed at), cancels the timers and releases the objects.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace tralvo::presentation::tk {

class Widget;

struct RegistryCounts {
    std::size_t commands = 0;
    std::size_t timers = 0;
    std::size_t traces = 0;
    std::size_t objects = 0;
    std::size_t destroy_hooks = 0;

    bool operator==(const RegistryCounts&) const = default;
};
std::ostream& operator<<(std::ostream& out, const RegistryCounts& counts);

// Everything alive now; tests compare it with a baseline.
RegistryCounts registry_counts();

// Runs `fn` (guarded) when the window at `path` is destroyed. Throws TclError
// when there is no such window.
void on_destroy(const std::string& path, std::function<void()> fn);

// Drops what `path` owns as its destruction would, but leaves the window and
// skips its hooks. The test fixture uses it on "." after each test.
void release_callbacks(const std::string& path);

namespace detail {
// Holds `object` until the window at `path` is destroyed.
void adopt(const std::string& path, std::shared_ptr<Widget> object);
// The objects held for the window at `path`, in the order adopted.
std::vector<std::shared_ptr<Widget>> objects_at(const std::string& path);
}  // namespace detail

}  // namespace tralvo::presentation::tk

/*
 * Keeps one entry per window path for what that window owns, and tears it down when Tk reports the
 * window destroyed. The first link, adopt or on_destroy for a path makes the entry through
 * entry_for(), which also installs the Tk event handler. That handler leads to window_destroyed(),
 * which takes the entry out of the map before it runs the hooks and drop(). Unlink calls made
 * during the teardown therefore find no entry and leave the sets being walked untouched.
 */
#include "tralvo/presentation/tk/registry.hpp"

#include <algorithm>
#include <ostream>
#include <set>
#include <unordered_map>
#include <vector>

#include "tralvo/presentation/tk/command.hpp"
#include "tralvo/presentation/tk/exception_boundary.hpp"
#include "tralvo/presentation/tk/registry_internal.hpp"
#include "tralvo/presentation/tk/tcl_api.hpp"
#include "tralvo/presentation/tk/tcl_error.hpp"
#include "tralvo/presentation/tk/timer.hpp"
#include "tralvo/presentation/tk/widget.hpp"

namespace tralvo::presentation::tk {
namespace {

struct Owned {
    std::set<std::string> commands;
    std::set<std::uint64_t> timers;
    std::vector<std::shared_ptr<Widget>> objects;
    std::vector<std::function<void()>> hooks;
};

struct WindowEntry {
    std::string path;
    Owned owned;
};

struct Registry {
    std::unordered_map<std::string, std::unique_ptr<WindowEntry>> entries;
    // Used as a stack: a hook or destructor may destroy another window, whose path is then pushed
    // and popped inside the outer call.
    std::vector<std::string> dying;  // windows whose DestroyNotify is being handled
};

Registry& registry() {
    // Never destroyed: Tcl may call in while static objects are torn down.
    static Registry& instance = *new Registry;
    return instance;
}

// Deletes the commands, cancels the timers, then releases the objects; the
// destructors of those objects may call back into the registry.
void drop(Owned owned) noexcept {
    // delete_command() and cancel_timer() may unlink the name or id from its owner, so `owned`
    // must already be detached from the live entry, or this loop would lose the element it stands
    // on.
    for (const std::string& name : owned.commands)
        delete_command(name);
    for (std::uint64_t id : owned.timers)
        detail::cancel_timer(id);
    owned.objects.clear();
}

void window_destroyed(const std::string& path) {
    Registry& r = registry();
    // Extracting first makes a second call for the same path return at the next line, so hooks run
    // at most once.
    auto node = r.entries.extract(path);
    if (node.empty()) return;
    const std::unique_ptr<WindowEntry> entry = std::move(node.mapped());
    // From here until pop_back(), entry_for() refuses this path, so a hook cannot attach something
    // new to a window that is going away.
    r.dying.push_back(path);
    for (auto& hook : entry->owned.hooks)
        detail::run_guarded(hook);
    entry->owned.hooks.clear();
    drop(std::move(entry->owned));
    r.dying.pop_back();
}

void structure_event(ClientData data, XEvent* event) {
    if (event->type != DestroyNotify) return;
    // Copied: the entry is freed while the destruction is handled.
    const std::string path = static_cast<WindowEntry*>(data)->path;
    window_destroyed(path);
}

WindowEntry& entry_for(const std::string& path) {
    Registry& r = registry();
    if (auto it = r.entries.find(path); it != r.entries.end()) return *it->second;
    // The map no longer holds a dying path, so without this test a late link could make a fresh
    // entry for it. An unknown path and a dying one both end in the TclError below.
    Tk_Window window = detail::is_dying(path) ? nullptr : detail::find_window(path);
    if (!window) throw TclError("bad window path name \"" + path + "\"");
    auto entry = std::make_unique<WindowEntry>();
    entry->path = path;
    // Tk keeps this raw pointer as client data. The entry is held by unique_ptr, so its address
    // stays the same when the map rehashes or the pointer moves.
    Tk_CreateEventHandler(window, StructureNotifyMask, structure_event, entry.get());
    return *r.entries.emplace(path, std::move(entry)).first->second;
}

// Unlike entry_for(), never creates an entry, so lookups and unlinking on an unknown path do
// nothing.
WindowEntry* existing_entry(const std::string& path) noexcept {
    Registry& r = registry();
    auto it = r.entries.find(path);
    return it == r.entries.end() ? nullptr : it->second.get();
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const RegistryCounts& c) {
    return out << "{commands " << c.commands << ", timers " << c.timers << ", traces " << c.traces
               << ", objects " << c.objects << ", destroy hooks " << c.destroy_hooks << "}";
}

RegistryCounts registry_counts() {
    RegistryCounts counts;
    counts.commands = detail::command_count();
    counts.timers = detail::timer_count();
    counts.traces = detail::trace_count();
    // Commands, timers and traces are counted in their own tables, unowned ones included; objects
    // and hooks exist only in window entries and are summed here.
    for (const auto& [path, entry] : registry().entries) {
        counts.objects += entry->owned.objects.size();
        counts.destroy_hooks += entry->owned.hooks.size();
    }
    return counts;
}

void on_destroy(const std::string& path, std::function<void()> fn) {
    detail::assert_ui_thread();
    entry_for(path).owned.hooks.push_back(std::move(fn));
}

void release_callbacks(const std::string& path) {
    detail::assert_ui_thread();
    WindowEntry* entry = existing_entry(path);
    if (!entry) return;
    // Moved out and reset before drop(), so unlink calls made from there act on the new, empty
    // sets. The entry itself stays, because the Tk event handler still points to it.
    Owned owned = std::move(entry->owned);
    entry->owned = Owned{};
    owned.hooks.clear();
    drop(std::move(owned));
}

void detail::adopt(const std::string& path, std::shared_ptr<Widget> object) {
    entry_for(path).owned.objects.push_back(std::move(object));
}

std::vector<std::shared_ptr<Widget>> detail::objects_at(const std::string& path) {
    const WindowEntry* entry = existing_entry(path);
    if (!entry) return {};
    // Returns a copy of the shared pointers, so the caller's objects stay alive even if the window
    // dies meanwhile.
    return entry->owned.objects;
}

void detail::link_command(const std::string& owner, const std::string& name) {
    entry_for(owner).owned.commands.insert(name);
}

void detail::unlink_command(const std::string& owner, const std::string& name) noexcept {
    if (WindowEntry* entry = existing_entry(owner)) entry->owned.commands.erase(name);
}

void detail::link_timer(const std::string& owner, std::uint64_t id) {
    entry_for(owner).owned.timers.insert(id);
}

void detail::unlink_timer(const std::string& owner, std::uint64_t id) noexcept {
    if (WindowEntry* entry = existing_entry(owner)) entry->owned.timers.erase(id);
}

bool detail::is_dying(std::string_view path) noexcept {
    const auto& dying = registry().dying;
    return std::find(dying.begin(), dying.end(), path) != dying.end();
}

void detail::shutdown_registry() noexcept {
    // "." is gone, so every window entry has been handled; what is left are
    // unowned commands and timers.
    Registry& r = registry();
    // Emptying the map first means that callbacks from drop() find no entries while this loop
    // walks the local copy.
    auto entries = std::move(r.entries);
    r.entries.clear();
    for (auto& [path, entry] : entries)
        drop(std::move(entry->owned));
    cancel_all_timers();
    delete_all_commands();
}

}  // namespace tralvo::presentation::tk

/*
 * Keeps C++ callables behind Tcl commands named ::tralvo::cb1, ::tralvo::cb2 and so on, and takes
 * their names out of the bindings and window protocols that run them. create_command makes the
 * command and its record, attach_site notes where the name was installed, and command_called runs
 * the callable. Deletion always goes through Tcl, whose callback command_deleted does the
 * bookkeeping, so it works the same whether delete_command or Tcl itself starts it. The state is
 * one shared Commands object.
 */
#include "tralvo/presentation/tk/command.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/registry_internal.hpp"
#include "tralvo/presentation/tk/string_boundary.hpp"
#include "tralvo/presentation/tk/tcl_api.hpp"
#include "tralvo/presentation/tk/text_lines.hpp"

namespace tralvo::presentation::tk {
namespace {

struct Site {
    detail::SiteKind kind;
    std::string target;
    std::string key;

    bool operator<(const Site& other) const {
        return std::tie(kind, target, key) < std::tie(other.kind, other.target, other.key);
    }
};

struct CommandRecord {
    std::string name;
    Tcl_Command token = nullptr;
    detail::CommandFn fn;
    std::vector<std::string> owners;
    std::vector<Site> sites;
};

// The pointers in by_name do not own their records. The sites map mirrors the sites list of each
// record, so attach_site and forget change both sides together.
struct Commands {
    std::unordered_map<std::string, CommandRecord*> by_name;
    std::map<Site, std::vector<std::string>> sites;  // what is installed where
    std::uint64_t counter = 0;
};

Commands& commands() {
    static Commands& instance = *new Commands;
    return instance;
}

// Takes `name` out of what Tk holds at `site`, when that still exists.
void remove_from_site(const Site& site, const std::string& name) noexcept {
    if (!detail::runtime_alive() || detail::is_dying(site.target)) return;
    // Only a target that starts with a dot is a window path; a bind tag such as "all" has no
    // window to look up.
    const bool is_window = !site.target.empty() && site.target.front() == '.';
    if (is_window && !detail::find_window(site.target)) return;
    try {
        if (site.kind == detail::SiteKind::binding) {
            const std::string script = call("bind", site.target, site.key).str();
            const std::string kept = without_command_lines(script, name);
            // Handlers appended to the same binding keep their lines; the script is written back
            // only if a line was dropped.
            if (kept != script) call("bind", site.target, site.key, kept);
        } else if (call("wm", "protocol", site.target, site.key).str() == name) {
            call("wm", "protocol", site.target, site.key, "");
        }
    } catch (const TclError&) {
        // The site went away meanwhile; nothing is left to remove.
    }
}

// The name leaves by_name before any Tcl call is made, so a delete_command for it from here on
// finds nothing and returns.
void forget(CommandRecord& record) noexcept {
    Commands& c = commands();
    c.by_name.erase(record.name);
    for (const std::string& owner : record.owners)
        detail::unlink_command(owner, record.name);
    for (const Site& site : record.sites) {
        if (auto it = c.sites.find(site); it != c.sites.end()) {
            std::erase(it->second, record.name);
            if (it->second.empty()) c.sites.erase(it);
        }
        remove_from_site(site, record.name);
    }
}

void free_record(char* block) {
    delete reinterpret_cast<CommandRecord*>(block);
}

// Tcl calls this at once when the command is deleted, even while it runs;
// the record itself is freed only when the last Tcl_Release lets go of it.
void command_deleted(ClientData data) {
    auto* record = static_cast<CommandRecord*>(data);
    forget(*record);
    Tcl_EventuallyFree(record, free_record);
}

int command_called(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    auto* record = static_cast<CommandRecord*>(data);
    // The callable may delete its own command. This hold delays free_record until Tcl_Release, so
    // fn and its captures outlive the call.
    Tcl_Preserve(record);
    // objv[0] is the command's own name, so the callable sees only the words after it.
    const std::span<Tcl_Obj* const> args(objv + 1, static_cast<std::size_t>(objc - 1));
    const Propagation result = detail::run_guarded([&] { return record->fn(args); });
    Tcl_Release(record);
    Tcl_ResetResult(interp);
    // In a binding, TCL_BREAK ends the script and keeps Tk from running those of the later bind
    // tags.
    return result == Propagation::Break ? TCL_BREAK : TCL_OK;
}

}  // namespace

std::string detail::create_command(const std::vector<std::string>& owners, CommandFn fn) {
    assert_ui_thread();
    Commands& c = commands();
    auto record = std::make_unique<CommandRecord>();
    record->name = "::tralvo::cb" + std::to_string(++c.counter);
    record->fn = std::move(fn);
    // Owners are linked before the Tcl command exists, so when one throws, no command is left
    // pointing at the record that unique_ptr frees.
    for (const std::string& owner : owners) {
        link_command(owner, record->name);  // throws for a dead owner
        record->owners.push_back(owner);
    }
    record->token = Tcl_CreateObjCommand(interp(), record->name.c_str(), command_called,
                                         record.get(), command_deleted);
    // Tcl now holds the record as client data, and command_deleted is what frees it, so the
    // unique_ptr has to let go.
    CommandRecord* raw = record.release();
    c.by_name.emplace(raw->name, raw);
    return raw->name;
}

Words detail::words_of(std::span<Tcl_Obj* const> args) {
    Words words;
    words.reserve(args.size());
    for (Tcl_Obj* arg : args)
        words.push_back(from_tcl(arg));
    return words;
}

void delete_command(const std::string& name) noexcept {
    Commands& c = commands();
    auto it = c.by_name.find(name);
    if (it == c.by_name.end()) return;
    // Runs command_deleted before it returns, which erases the map entry, so `it` must not be used
    // afterwards.
    Tcl_DeleteCommandFromToken(detail::interp(), it->second->token);
}

void detail::attach_site(const std::string& name, SiteKind kind, const std::string& target,
                         const std::string& key) {
    Commands& c = commands();
    auto it = c.by_name.find(name);
    if (it == c.by_name.end()) return;
    Site site{kind, target, key};
    it->second->sites.push_back(site);
    c.sites[site].push_back(name);
}

void detail::clear_site(SiteKind kind, const std::string& target, const std::string& key) noexcept {
    Commands& c = commands();
    auto it = c.sites.find(Site{kind, target, key});
    if (it == c.sites.end()) return;
    // A copy, because each deletion erases its name from this very vector and the last one erases
    // the map entry.
    const std::vector<std::string> names = it->second;
    for (const std::string& name : names)
        delete_command(name);
}

std::size_t detail::command_count() noexcept {
    return commands().by_name.size();
}

void detail::delete_all_commands() noexcept {
    Commands& c = commands();
    // Names are collected first, since each deletion changes by_name and would upset a loop over
    // it.
    std::vector<std::string> names;
    for (const auto& [name, record] : c.by_name)
        names.push_back(name);
    for (const std::string& name : names)
        delete_command(name);
}

}  // namespace tralvo::presentation::tk

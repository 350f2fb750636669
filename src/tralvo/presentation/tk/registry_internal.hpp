#pragma once

// Internal to the binding: how commands, timers and traces are tied to the
// windows that own them, and the counts behind registry_counts().

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tralvo::presentation::tk::detail {

// registry.cpp. Linking throws TclError when `owner` is no live window.
void link_command(const std::string& owner, const std::string& name);
void unlink_command(const std::string& owner, const std::string& name) noexcept;
void link_timer(const std::string& owner, std::uint64_t id);
void unlink_timer(const std::string& owner, std::uint64_t id) noexcept;
// True while the DestroyNotify of `path` is being handled.
bool is_dying(std::string_view path) noexcept;
void shutdown_registry() noexcept;

// command.cpp. A command can be bound at sites: a binding (target = tag,
// key = event sequence) or a window-manager protocol (target = toplevel,
// key = protocol name). Deleting it removes it from each site that still
// exists; clearing a site deletes the commands installed there.
enum class SiteKind { binding, protocol };
void attach_site(const std::string& name, SiteKind kind, const std::string& target,
                 const std::string& key);
void clear_site(SiteKind kind, const std::string& target, const std::string& key) noexcept;
std::size_t command_count() noexcept;
void delete_all_commands() noexcept;

// timer.cpp
std::size_t timer_count() noexcept;
void cancel_timer(std::uint64_t id) noexcept;

// var.cpp
std::size_t trace_count() noexcept;

// dispatcher.cpp
void start_dispatcher();
void stop_dispatcher() noexcept;

}  // namespace tralvo::presentation::tk::detail

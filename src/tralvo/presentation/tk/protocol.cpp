/*
 * Clears the protocol's earlier handler, wraps the new one in a Tcl command, and records the site
 * once "wm protocol" has accepted it.
 */
#include "tralvo/presentation/tk/protocol.hpp"

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/registry_internal.hpp"

namespace tralvo::presentation::tk {

void detail::set_protocol(const std::string& toplevel, std::string_view name, CommandFn fn) {
    const std::string key(name);
    clear_site(SiteKind::protocol, toplevel, key);
    const std::string command = detail::create_command({toplevel}, std::move(fn));
    try {
        call("wm", "protocol", toplevel, key, command);
    } catch (...) {
        // Tk refused the command, so it is deleted here instead of staying behind unused.
        delete_command(command);
        throw;
    }
    attach_site(command, SiteKind::protocol, toplevel, key);
}

}  // namespace tralvo::presentation::tk

#pragma once

// Window-manager protocols of a toplevel, such as the close request.
//
//   protocol(dialog, "WM_DELETE_WINDOW", [weak] { ... });
//
// The handler replaces the earlier one and dies with the toplevel. Note that
// WM_DELETE_WINDOW reaches a window even while another one holds the grab.

#include <string>
#include <string_view>

#include "tralvo/presentation/tk/command.hpp"

namespace tralvo::presentation::tk {

namespace detail {
void set_protocol(const std::string& toplevel, std::string_view name, CommandFn fn);
}  // namespace detail

template <class F>
void protocol(const std::string& toplevel, std::string_view name, F handler) {
    detail::set_protocol(toplevel, name, detail::adapt_command(std::move(handler)));
}

}  // namespace tralvo::presentation::tk

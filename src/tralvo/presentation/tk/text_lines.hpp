#pragma once

// Internal to the binding: editing the binding scripts that Tk keeps.

#include <string>
#include <string_view>

namespace tralvo::presentation::tk {

// `script` without the lines that call `command` (Tk joins the scripts of
// "bind ... +script" with line breaks).
std::string without_command_lines(std::string_view script, std::string_view command);

}  // namespace tralvo::presentation::tk

#pragma once

// Window paths: parent + ".w" + N from one process-wide counter (".w12",
// ".w3.w12"). Tk refuses upper-case first letters; a path is never reused, so
// a stale callback can never reach a newer widget.

#include <string>
#include <string_view>

namespace tralvo::presentation::tk {

std::string new_path(std::string_view parent);

}  // namespace tralvo::presentation::tk

#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tralvo::platform {

// The Documents folder named by the text of an XDG user-dirs.dirs file:
// the last well-formed XDG_DOCUMENTS_DIR="..." line, with \" \\ \$ undone
// and a leading $HOME replaced by `home`. Blank lines, comments and
// malformed lines are skipped. Only an absolute result counts; otherwise
// nullopt.
std::optional<std::filesystem::path> parse_user_dirs(std::string_view text,
                                                     const std::filesystem::path& home);

}  // namespace tralvo::platform

#pragma once

// The file name an export actually writes.

#include <filesystem>
#include <string>
#include <string_view>

namespace tralvo::infrastructure::exporters {

// `path` with the file name made to end in `suffix` (".csv", ".pdf"). The
// name's own suffix runs from its last dot, leading dots not counting; when it
// differs from `suffix` other than in ASCII letter case, it is replaced (or,
// with no suffix, `suffix` is appended). The folder part never changes.
// A path without a file name throws std::filesystem::filesystem_error
// (invalid argument) before anything is touched.
std::filesystem::path force_suffix(const std::filesystem::path& path, std::string_view suffix);

// The path as UTF-8 text in the system's own form, for messages and log lines.
std::string display_path(const std::filesystem::path& path);

}  // namespace tralvo::infrastructure::exporters

#pragma once

// Where an export goes and how it is written, the same for every export.

#include <filesystem>
#include <string_view>

namespace tralvo::infrastructure::exporters {

// The final path of an export to `path`: force_suffix(path, suffix), with the
// folders above it created. Throws std::filesystem::filesystem_error.
std::filesystem::path export_target(const std::filesystem::path& path, std::string_view suffix);

// Writes an export's bytes to its final path whole or not at all: to a
// temporary file beside the file the path names (a symbolic link is
// followed, and stays), renamed over it once written and flushed. A failure
// leaves an earlier file whole and no partial one; an existing file the
// user may not write is refused with the system's permission error before
// anything is written. Throws std::filesystem::filesystem_error.
void write_export(const std::filesystem::path& target, std::string_view bytes);

}  // namespace tralvo::infrastructure::exporters

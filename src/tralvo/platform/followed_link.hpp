#pragma once

// The file that a path finally names, for the file system functions of both
// systems.

#include <filesystem>
#include <system_error>

namespace tralvo::platform {

// `path` itself, or, when it is a symbolic link (or a chain of them), the
// path the last link names, which need not exist yet. A relative link is
// taken from the folder of the link. Throws filesystem_error for a link that
// cannot be read and for a loop.
inline std::filesystem::path followed_link(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    fs::path at = path;
    for (int hops = 0;; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(at, error))) return at;
        if (hops == 40) {
            throw fs::filesystem_error(
                "cannot follow link", path,
                std::make_error_code(std::errc::too_many_symbolic_link_levels));
        }
        const fs::path link = fs::read_symlink(at);
        at = link.is_absolute() ? link : at.parent_path() / link;
    }
}

}  // namespace tralvo::platform

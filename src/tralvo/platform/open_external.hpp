#pragma once

// Seams around handing targets to the desktop (platform.hpp's open_external
// and open_folder).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tralvo::platform {

// A file:// address for an absolute path: every byte outside A-Z a-z 0-9
// - . _ ~ / is percent-encoded.
std::string file_uri(const std::filesystem::path& path);

// For tests: while one exists, open_external records each target here and
// starts nothing. One at a time.
class OpenExternalRecorder {
  public:
    OpenExternalRecorder();
    ~OpenExternalRecorder();
    OpenExternalRecorder(const OpenExternalRecorder&) = delete;
    OpenExternalRecorder& operator=(const OpenExternalRecorder&) = delete;

    std::vector<std::string> targets() const;
};

namespace detail {
// Starts the system's default handler for `target`; implemented per system.
void launch_default_handler(const std::string& target) noexcept;
}  // namespace detail

}  // namespace tralvo::platform

#pragma once

// Files that must not exist yet, and renames that never replace anything:
// what a download needs to write a file beside the user's own without ever
// touching one of them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace tralvo::platform {

// A file this process has just created and holds open for writing. Closed
// by finish() or, without syncing, by the destructor.
class NewFile {
  public:
    // Creates `path` for writing. Returns nullopt when anything already
    // exists at that name, a link (a dangling one too) or a folder included;
    // a link is never followed. Throws filesystem_error for other failures.
    static std::optional<NewFile> create(const std::filesystem::path& path);

    NewFile(NewFile&& other) noexcept;
    NewFile& operator=(NewFile&& other) noexcept;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile();

    // Writes all of `bytes`. Throws filesystem_error.
    void write(std::string_view bytes);
    // Flushes the content to the disk and closes the file. Throws
    // filesystem_error.
    void finish();

  private:
    // A descriptor or handle that holds no file: -1, which is also Windows'
    // INVALID_HANDLE_VALUE.
    static constexpr std::intptr_t kClosed = -1;

    NewFile(std::intptr_t handle, std::filesystem::path path) noexcept
        : handle_(handle), path_(std::move(path)) {}
    void close() noexcept;

    std::intptr_t handle_;
    std::filesystem::path path_;
};

// Renames `from` to `to` unless something exists at `to`. Returns false,
// changing nothing, when it does; throws filesystem_error for other
// failures.
bool rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tralvo::platform

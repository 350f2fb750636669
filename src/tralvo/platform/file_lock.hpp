#pragma once

// An exclusive lock on a file, which one process at a time can hold: flock
// on Linux, LockFileEx on Windows. The system releases it when the process
// that holds it ends, however it ends, so a crash never leaves it held; the
// programs the holder starts do not inherit it.
//
//   std::optional<FileLock> lock = FileLock::try_lock(folder / "projects.json.lock");
//   if (!lock) { /* another process holds it */ }

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tralvo::platform {

class FileLock {
  public:
    // Takes the lock on `file`, created empty when missing (an existing file
    // is left as it is). Returns nullopt when another process holds it, or
    // another FileLock of this one. Throws filesystem_error when the file
    // cannot be created or opened, or the system refuses the lock for
    // another reason.
    static std::optional<FileLock> try_lock(const std::filesystem::path& file);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // Releases the lock.
    ~FileLock();

  private:
    // A descriptor or handle that holds no file: -1, which is also Windows'
    // INVALID_HANDLE_VALUE.
    static constexpr std::intptr_t kClosed = -1;

    explicit FileLock(std::intptr_t handle) noexcept : handle_(handle) {}
    void release() noexcept;

    std::intptr_t handle_;
};

}  // namespace tralvo::platform

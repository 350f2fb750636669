#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <utility>

#include <windows.h>

#include "tralvo/platform/file_error.hpp"
#include "tralvo/platform/file_lock.hpp"

namespace tralvo::platform {
namespace fs = std::filesystem;
using detail::fail;

std::optional<FileLock> FileLock::try_lock(const fs::path& file) {
    // Reading is all a lock needs. Everyone may open, write or remove the
    // file: the lock, not the sharing mode, is what excludes. The handle is
    // not inheritable, so the programs this one starts never hold it.
    const HANDLE h = ::CreateFileW(file.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) fail("cannot open lock file", file, ::GetLastError());
    OVERLAPPED at{};
    if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(h);
        if (error == ERROR_LOCK_VIOLATION) return std::nullopt;
        fail("cannot lock file", file, error);
    }
    return FileLock(reinterpret_cast<std::intptr_t>(h));
}

void FileLock::release() noexcept {
    // Closing the handle drops its lock.
    if (handle_ != kClosed)
        ::CloseHandle(reinterpret_cast<HANDLE>(std::exchange(handle_, kClosed)));
}

}  // namespace tralvo::platform

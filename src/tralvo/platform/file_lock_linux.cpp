#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "tralvo/platform/file_error.hpp"
#include "tralvo/platform/file_lock.hpp"

namespace tralvo::platform {
namespace fs = std::filesystem;

std::optional<FileLock> FileLock::try_lock(const fs::path& file) {
    // Close-on-exec: a program started later (the browser through
    // xdg-open) would otherwise share the lock and keep it after this one
    // ends.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) detail::fail("cannot open lock file", file, errno);
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return std::nullopt;
        detail::fail("cannot lock file", file, error);
    }
    return FileLock(fd);
}

void FileLock::release() noexcept {
    // Closing the last descriptor of the file drops its lock.
    if (handle_ != kClosed) ::close(static_cast<int>(std::exchange(handle_, kClosed)));
}

}  // namespace tralvo::platform

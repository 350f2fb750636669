/*
 * Creates, writes and syncs files through POSIX descriptors, and renames without replacing.
 * create() puts the new descriptor into a NewFile, and write() sends bytes to it. finish() and
 * close() both swap handle_ for kClosed, and after that write() and finish() report EBADF.
 */
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "tralvo/platform/file_error.hpp"
#include "tralvo/platform/new_file.hpp"

namespace tralvo::platform {
namespace fs = std::filesystem;
namespace {

using detail::fail;

}  // namespace

std::optional<NewFile> NewFile::create(const fs::path& path) {
    // O_EXCL refuses any existing name, a link included, without following
    // it; O_NOFOLLOW says so twice.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST) return std::nullopt;
        fail("cannot create file", path, errno);
    }
    return NewFile(fd, path);
}

void NewFile::close() noexcept {
    if (handle_ != kClosed) ::close(static_cast<int>(std::exchange(handle_, kClosed)));
}

void NewFile::write(std::string_view bytes) {
    if (handle_ == kClosed) fail("cannot write file", path_, EBADF);
    // One call may take fewer bytes than offered: when 4096 of 10000 are written, the next turn
    // offers the remaining 5904.
    while (!bytes.empty()) {
        const ssize_t n = ::write(static_cast<int>(handle_), bytes.data(), bytes.size());
        if (n < 0) {
            // A signal came before any byte was written, so the same bytes are offered again.
            if (errno == EINTR) continue;
            fail("cannot write file", path_, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void NewFile::finish() {
    if (handle_ == kClosed) fail("cannot write file", path_, EBADF);
    // handle_ is given up first, so the destructor does not close the descriptor again when this
    // throws.
    const int fd = static_cast<int>(std::exchange(handle_, kClosed));
    int error = ::fsync(fd) == 0 ? 0 : errno;
    // The descriptor is closed even after a failed fsync, whose error is the one kept.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) fail("cannot write file", path_, error);
}

bool rename_no_replace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS) fail("cannot rename file", from, errno);
    // A file system without RENAME_NOREPLACE: a hard link refuses an
    // existing name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) return false;
        fail("cannot rename file", from, errno);
    }
    // Until this call both names refer to the same file, so the content is never without a name.
    if (::unlink(from.c_str()) != 0) fail("cannot rename file", from, errno);
    return true;
}

}  // namespace tralvo::platform

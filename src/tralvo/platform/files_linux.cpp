// Whole-file reads and writes on POSIX descriptors, so that every failure
// carries the system's own error.

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tralvo/platform/platform.hpp"

namespace tralvo::platform {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void fail(const char* what, const fs::path& path, int error) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::system_category()));
}

// Closes a descriptor when the scope ends unless it was closed on purpose.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const noexcept { return fd_; }
    // Closes now and gives close()'s errno, or 0.
    int close() noexcept {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

int write_all(int fd, std::string_view content) noexcept {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

}  // namespace

std::string read_file(const fs::path& file, std::uintmax_t max_size) {
    // O_NONBLOCK: opening a named pipe must not wait for a writer. It does
    // nothing to a regular file, the only kind read below.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) fail("cannot open file", file, errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) fail("cannot read file", file, errno);
    if (S_ISDIR(info.st_mode)) fail("cannot read file", file, EISDIR);
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (!S_ISREG(info.st_mode)) throw FileRefused(FileRefused::Reason::not_regular, file, size);
    if (size > max_size) throw FileRefused(FileRefused::Reason::too_large, file, size);

    // Read straight into a string of the file's size; keep reading past it
    // in case the file grew meanwhile, but never past the bound.
    std::string content(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used > max_size) throw FileRefused(FileRefused::Reason::too_large, file, used);
        if (used == content.size()) content.resize(content.size() * 2 + 16384);
        // One byte past the bound is enough to know it was passed.
        const std::size_t free_space = content.size() - used;
        const std::uintmax_t left = max_size - used;
        const std::size_t room =
            left < free_space ? static_cast<std::size_t>(left) + 1 : free_space;
        const ssize_t n = ::read(fd.get(), content.data() + used, room);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot read file", file, errno);
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    content.resize(used);
    return content;
}

void write_file(const fs::path& file, std::string_view content) {
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0) fail("cannot open file", file, errno);
    if (const int error = write_all(fd.get(), content)) fail("cannot write file", file, error);
    if (const int error = fd.close()) fail("cannot write file", file, error);
}

void touch_file(const fs::path& file) {
    if (::utimensat(AT_FDCWD, file.c_str(), nullptr, 0) == 0) return;
    if (errno != ENOENT) fail("cannot touch file", file, errno);
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    if (fd.get() < 0) fail("cannot create file", file, errno);
    if (const int error = fd.close()) fail("cannot create file", file, error);
}

void replace_file(const fs::path& target, std::string_view content) {
    std::string name = target.native() + ".XXXXXX";
    Descriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.get() < 0) fail("cannot create temporary file", target, errno);
    const fs::path temporary(name);

    struct stat existing {};
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;

    int error = write_all(fd.get(), content);
    if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
    if (error == 0 && ::fchmod(fd.get(), mode) != 0) error = errno;
    if (const int close_error = fd.close(); error == 0) error = close_error;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        fail("cannot replace file", target, error);
    }

    // The rename is only durable once the folder's entry is on disk.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) fail("cannot sync folder", folder, errno);
    // Some file systems cannot sync a folder at all (EINVAL); the file is in
    // place either way.
    if (::fsync(dir.get()) != 0 && errno != EINVAL) fail("cannot sync folder", folder, errno);
}

}  // namespace tralvo::platform

// Whole-file reads and writes on POSIX descriptors, so that every failure
// carries the system's own error.
//
// replace_file and remove_stale_replacements share one rule: a save holds a
// shared flock on its folder from before its temporary file exists until
// the file is renamed, and stale temporary files are removed only under the
// exclusive lock, which no running save allows. So a file still being
// written, or about to be renamed, is never removed, however it was made.

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tralvo/platform/file_error.hpp"
#include "tralvo/platform/followed_link.hpp"
#include "tralvo/platform/platform.hpp"

namespace tralvo::platform {
namespace fs = std::filesystem;
namespace {

using detail::fail;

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

// The folder that holds `file`.
fs::path folder_of(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The suffix of a temporary file: "." and six letters or digits, as
// mkstemp makes them.
constexpr std::string_view kNameChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixChars = 6;

std::string temporary_name(std::string_view name) {
    std::array<std::byte, kSuffixChars> random{};
    secure_random(random);
    std::string temporary(name);
    temporary += '.';
    for (const std::byte b : random)
        temporary += kNameChars[static_cast<std::size_t>(b) % kNameChars.size()];
    return temporary;
}

bool is_temporary_name(std::string_view entry, std::string_view name) {
    if (entry.size() != name.size() + 1 + kSuffixChars || !entry.starts_with(name) ||
        entry[name.size()] != '.') {
        return false;
    }
    return entry.substr(name.size() + 1).find_first_not_of(kNameChars) == std::string_view::npos;
}

// Writes `content`, syncs it when `sync`, and gives the file `mode`; errno
// or 0.
int fill(int fd, std::string_view content, mode_t mode, bool sync) noexcept {
    if (const int error = write_all(fd, content)) return error;
    if (sync && ::fsync(fd) != 0) return errno;
    if (::fchmod(fd, mode) != 0) return errno;
    return 0;
}

// A new file in the folder `dir` that holds `content`, synced when `sync`,
// with `mode`; gives its name there. Where the file system can make a file without a
// name (O_TMPFILE), the file is written first and named once whole, so a
// process that dies while writing leaves nothing behind. Elsewhere, or with
// no /proc to name it by, it is made by name as mkstemp does.
std::string write_temporary(int dir, std::string_view name, std::string_view content, mode_t mode,
                            bool sync, const fs::path& target) {
    Descriptor unnamed(::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (unnamed.get() >= 0) {
        if (const int error = fill(unnamed.get(), content, mode, sync)) {
            fail("cannot write temporary file", target, error);
        }
        const std::string self = "/proc/self/fd/" + std::to_string(unnamed.get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string temporary = temporary_name(name);
            if (::linkat(AT_FDCWD, self.c_str(), dir, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                if (const int error = unnamed.close()) {
                    ::unlinkat(dir, temporary.c_str(), 0);
                    fail("cannot write temporary file", target, error);
                }
                return temporary;
            }
            if (errno != EEXIST) break;
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = temporary_name(name);
        Descriptor fd(
            ::openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (fd.get() < 0) {
            if (errno == EEXIST) continue;
            fail("cannot create temporary file", target, errno);
        }
        int error = fill(fd.get(), content, mode, sync);
        if (const int close_error = fd.close(); error == 0) error = close_error;
        if (error != 0) {
            ::unlinkat(dir, temporary.c_str(), 0);
            fail("cannot write temporary file", target, error);
        }
        return temporary;
    }
    fail("cannot create temporary file", target, EEXIST);
}

}  // namespace

void read_file(const fs::path& file, std::uintmax_t max_size, std::string& content,
               std::size_t room_after) {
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
    const std::size_t expected = static_cast<std::size_t>(size);
    if (content.capacity() < expected + 1 + room_after) {
        std::string().swap(content);  // nothing worth copying
        content.reserve(expected + 1 + room_after);
    }
    content.resize(expected + 1);  // what it held is read over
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
}

bool file_holds(const fs::path& file, std::string_view content) noexcept {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uintmax_t>(info.st_size) != content.size()) {
        return false;
    }
    // Pieces that stay in the processor's cache; one byte more than the
    // content tells a file that grew meanwhile.
    char piece[1 << 16];
    std::size_t compared = 0;
    for (;;) {
        const ssize_t n = ::read(fd.get(), piece, sizeof piece);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return compared == content.size();
        const auto count = static_cast<std::size_t>(n);
        if (count > content.size() - compared ||
            std::memcmp(piece, content.data() + compared, count) != 0) {
            return false;
        }
        compared += count;
    }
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

void replace_file(const fs::path& chosen, std::string_view content, ReplaceMode mode,
                  Durability durability) {
    const bool sync = durability == Durability::synced;
    const fs::path target = mode == ReplaceMode::chosen_file ? followed_link(chosen) : chosen;
    if (mode == ReplaceMode::chosen_file &&
        ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) {
        fail("cannot replace file", chosen, errno);
    }
    const fs::path folder = folder_of(target);
    const std::string name = target.filename().native();
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) fail("cannot open folder", folder, errno);
    // Held until the new file is in place; remove_stale_replacements leaves
    // the folder alone while any save holds it. Without a lock (none to be
    // had) the save still goes ahead.
    ::flock(dir.get(), LOCK_SH);

    struct stat existing {};
    const mode_t permissions =
        ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    const std::string temporary =
        write_temporary(dir.get(), name, content, permissions, sync, chosen);
    if (::renameat(dir.get(), temporary.c_str(), dir.get(), name.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        fail("cannot replace file", chosen, error);
    }

    // The rename is only durable once the folder's entry is on disk. Some
    // file systems cannot sync a folder at all (EINVAL); the file is in
    // place either way.
    if (sync && ::fsync(dir.get()) != 0 && errno != EINVAL) {
        fail("cannot sync folder", folder, errno);
    }
}

void remove_stale_replacements(const fs::path& target) noexcept {
    const fs::path folder = folder_of(target);
    const std::string name = target.filename().native();
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return;
    // Only while no save into the folder runs: a temporary file found then
    // belongs to a save that ended without renaming it, so nothing is still
    // writing it or about to rename it.
    if (::flock(dir.get(), LOCK_EX | LOCK_NB) != 0) return;
    DIR* listing = ::fdopendir(::dup(dir.get()));
    if (listing == nullptr) return;
    while (const dirent* entry = ::readdir(listing)) {
        if (!is_temporary_name(entry->d_name, name)) continue;
        struct stat info {};
        if (::fstatat(dir.get(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode)) {
            ::unlinkat(dir.get(), entry->d_name, 0);
        }
    }
    ::closedir(listing);
}

}  // namespace tralvo::platform

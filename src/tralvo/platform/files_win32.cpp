// Whole-file reads and writes through Win32 handles, so that every failure
// carries the system's own error.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <cstring>
#include <string>
#include <system_error>

#include <windows.h>

#include "tralvo/platform/file_error.hpp"
#include "tralvo/platform/followed_link.hpp"
#include "tralvo/platform/platform.hpp"

namespace tralvo::platform {
namespace fs = std::filesystem;
namespace {

using detail::fail;

// Owns one Win32 handle and closes it when the scope ends, also when fail() throws.
// INVALID_HANDLE_VALUE stands for nothing to close, so the result of a failed CreateFileW can be
// put in as it is.
class Handle {
  public:
    // Makes no system call, so GetLastError() still tells why the CreateFileW passed in here
    // failed.
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
    }
    // A copy would close the same handle twice.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const noexcept { return h_; }
    bool valid() const noexcept { return h_ != INVALID_HANDLE_VALUE; }
    // Closes now; the error code of a failed close, or 0.
    DWORD close() noexcept {
        const BOOL ok = ::CloseHandle(h_);
        // Cleared even when the close failed, so the destructor does not try again.
        h_ = INVALID_HANDLE_VALUE;
        return ok ? 0 : ::GetLastError();
    }

  private:
    HANDLE h_;
};

// Returns the error code instead of throwing, so that replace_file can delete its temporary file
// before it reports the failure.
DWORD write_all(HANDLE h, std::string_view content) noexcept {
    while (!content.empty()) {
        // WriteFile takes a 32-bit count, so large content goes in pieces of at most 1 GiB: 2.5
        // GiB takes writes of 1, 1 and 0.5.
        const DWORD chunk =
            content.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(content.size());
        DWORD written = 0;
        if (!::WriteFile(h, content.data(), chunk, &written, nullptr)) return ::GetLastError();
        // Advances by what was written, which may be less than was asked for.
        content.remove_prefix(written);
    }
    return 0;
}

// Others may read the file meanwhile but not write or delete it. Adding FILE_SHARE_DELETE would
// let remove_stale_replacements delete a temporary file still being written. The caller must close
// the handle.
HANDLE open_for_writing(const fs::path& file, DWORD disposition) {
    return ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

// Replaces what `content` held. It is untouched when the file is refused before reading starts; a
// failure later leaves the part read so far.
void read_file(const fs::path& file, std::uintmax_t max_size, std::string& content,
               std::size_t room_after) {
    Handle h(::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid()) fail("cannot open file", file, ::GetLastError());
    LARGE_INTEGER size{};
    // Turns away pipes and consoles before any read could wait on them. No size is known then, so
    // 0 is reported.
    if (::GetFileType(h.get()) != FILE_TYPE_DISK || !::GetFileSizeEx(h.get(), &size)) {
        throw FileRefused(FileRefused::Reason::not_regular, file, 0);
    }
    const auto expected = static_cast<std::uintmax_t>(size.QuadPart);
    if (expected > max_size) throw FileRefused(FileRefused::Reason::too_large, file, expected);
    content.clear();
    // `room_after` lets the caller append that much without another allocation.
    content.reserve(static_cast<std::size_t>(expected) + room_after);
    char buffer[16384];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(h.get(), buffer, sizeof buffer, &n, nullptr)) {
            fail("cannot read file", file, ::GetLastError());
        }
        if (n == 0) break;
        // The file may have grown since its size was taken, so each piece is checked before it is
        // added. With a bound of 20000 and 16384 bytes read, a piece of 5000 is over the 3616
        // left. The subtraction cannot wrap, because the content never passes the bound.
        if (n > max_size - content.size()) {
            throw FileRefused(FileRefused::Reason::too_large, file, content.size() + n);
        }
        content.append(buffer, n);
    }
}

bool file_holds(const fs::path& file, std::string_view content) noexcept {
    Handle h(::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    // A different size settles the answer without reading anything. Failures also give false, so
    // false does not prove that the contents differ.
    if (!h.valid() || ::GetFileType(h.get()) != FILE_TYPE_DISK ||
        !::GetFileSizeEx(h.get(), &size) ||
        static_cast<std::uintmax_t>(size.QuadPart) != content.size()) {
        return false;
    }
    char piece[1 << 16];
    std::size_t compared = 0;
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(h.get(), piece, sizeof piece, &n, nullptr)) return false;
        // Fewer bytes than expected means the file shrank after its size was taken.
        if (n == 0) return compared == content.size();
        // The count is tested first: it keeps memcmp from reading past the end of `content` when
        // the file has grown.
        if (n > content.size() - compared ||
            std::memcmp(piece, content.data() + compared, n) != 0) {
            return false;
        }
        compared += n;
    }
}

void write_file(const fs::path& file, std::string_view content) {
    // CREATE_ALWAYS empties an existing file at once, so a failed write leaves it cut short;
    // replace_file keeps the old content until the new is complete.
    Handle h(open_for_writing(file, CREATE_ALWAYS));
    if (!h.valid()) fail("cannot open file", file, ::GetLastError());
    if (const DWORD error = write_all(h.get(), content)) fail("cannot write file", file, error);
    // Closed by hand because the destructor would drop the error.
    if (const DWORD error = h.close()) fail("cannot write file", file, error);
}

// OPEN_ALWAYS creates a missing file empty and leaves the content of an existing one alone.
void touch_file(const fs::path& file) {
    // Opening with FILE_WRITE_ATTRIBUTES also works on a folder when
    // FILE_FLAG_BACKUP_SEMANTICS is given.
    Handle h(::CreateFileW(
        file.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.valid()) fail("cannot touch file", file, ::GetLastError());
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    // The null leaves the creation time as it is; last access and last write are both set to now.
    if (!::SetFileTime(h.get(), nullptr, &now, &now)) {
        fail("cannot touch file", file, ::GetLastError());
    }
    if (const DWORD error = h.close()) fail("cannot touch file", file, error);
}

// Writes the content to a temporary file beside the target and then moves it over the target, so a
// failed write leaves the old file as it was.
void replace_file(const fs::path& chosen, std::string_view content, ReplaceMode mode,
                  Durability durability) {
    const bool sync = durability == Durability::synced;
    const fs::path target = mode == ReplaceMode::chosen_file ? followed_link(chosen) : chosen;
    if (mode == ReplaceMode::chosen_file) {
        // Opening the existing file for writing, without changing it, is
        // the one test that sees both its read-only attribute and its ACL.
        Handle probe(::CreateFileW(target.c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        const DWORD error = probe.valid() ? 0 : ::GetLastError();
        // A target that does not exist yet is fine. If its folder is missing, creating the
        // temporary file below reports that.
        if (error != 0 && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            fail("cannot replace file", chosen, error);
        }
    }
    // A fresh name beside the target; CREATE_NEW refuses one that exists.
    fs::path temporary;
    HANDLE raw = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && raw == INVALID_HANDLE_VALUE; ++attempt) {
        std::byte random[6];
        secure_random(random);
        std::wstring suffix = L".";
        // Two digits per byte, so 0x3f adds "3f" and six bytes make twelve digits.
        // remove_stale_replacements recognises exactly this form; change both together.
        for (const std::byte b : random) {
            suffix += L"0123456789abcdef"[static_cast<unsigned>(b) >> 4];
            suffix += L"0123456789abcdef"[static_cast<unsigned>(b) & 0xF];
        }
        temporary = target;
        temporary += suffix;
        raw = open_for_writing(temporary, CREATE_NEW);
        // Only a name already taken is worth another try; other errors would come back each time.
        if (raw == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    Handle h(raw);
    if (!h.valid()) fail("cannot create temporary file", target, ::GetLastError());

    // From here on errors are collected rather than thrown, so that one place deletes the
    // temporary file.
    DWORD error = write_all(h.get(), content);
    // Flushed before the move, so the target's name does not come to stand for data that is not
    // yet on disk.
    if (error == 0 && sync && !::FlushFileBuffers(h.get())) error = ::GetLastError();
    // The close has to come before the move: the handle does not share deletion, and the move
    // would fail while it is open. An earlier error is kept over one from closing.
    if (const DWORD close_error = h.close(); error == 0) error = close_error;
    // With write-through the call returns only once the move itself is on disk.
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | (sync ? MOVEFILE_WRITE_THROUGH : 0);
    if (error == 0 && !::MoveFileExW(temporary.c_str(), target.c_str(), flags)) {
        error = ::GetLastError();
    }
    if (error != 0) {
        ::DeleteFileW(temporary.c_str());
        fail("cannot replace file", target, error);
    }
}

void remove_stale_replacements(const fs::path& target) noexcept {
    // replace_file's temporary files are "<name>.<12 hex digits>", open
    // without FILE_SHARE_DELETE while they are written, so deleting one that
    // a running save still writes fails with a sharing violation.
    const std::wstring name = target.filename().wstring();
    fs::path pattern = target;
    // Wider than needed: for "a.json" it also finds "a.json.bak", so each hit is checked in full
    // below.
    pattern += L".*";
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    // Finding no match ends here too, with nothing to clean up.
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring entry = found.cFileName;
        // 13 is the dot and twelve digits: "a.json.0123456789ab" passes, "a.json.bak" does not.
        // Folders are passed over whatever their name.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
            entry.size() != name.size() + 13 || entry.compare(0, name.size(), name) != 0 ||
            entry[name.size()] != L'.' ||
            entry.find_first_not_of(L"0123456789abcdef", name.size() + 1) != std::wstring::npos) {
            continue;
        }
        ::DeleteFileW((target.parent_path() / entry).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

}  // namespace tralvo::platform

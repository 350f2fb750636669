/*
 * Creates, writes and flushes files through Win32 handles, and renames without replacing. NewFile
 * keeps the HANDLE as an integer, which handle_of() turns back for each call. finish() and close()
 * both swap it for kClosed, and after that write() and finish() report ERROR_INVALID_HANDLE.
 */
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <system_error>
#include <utility>

#include <windows.h>

#include "tralvo/platform/file_error.hpp"
#include "tralvo/platform/new_file.hpp"

namespace tralvo::platform {
namespace fs = std::filesystem;
namespace {

using detail::fail;

HANDLE handle_of(std::intptr_t value) {
    return reinterpret_cast<HANDLE>(value);
}

// The system has two codes for a taken name: CreateFileW with CREATE_NEW gives ERROR_FILE_EXISTS,
// a refused move gives ERROR_ALREADY_EXISTS.
bool names_existing(DWORD error) {
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

}  // namespace

std::optional<NewFile> NewFile::create(const fs::path& path) {
    // CREATE_NEW refuses any existing name; with FILE_FLAG_OPEN_REPARSE_POINT
    // a link at the name is the link itself, never its target.
    const HANDLE h =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // Saved at once, because the GetFileAttributesW call below can overwrite the last error.
        const DWORD error = ::GetLastError();
        if (names_existing(error)) return std::nullopt;
        // A folder at the name.
        if (error == ERROR_ACCESS_DENIED &&
            ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
            // Access denied can also come from a parent folder that refuses new files; readable
            // attributes show that the name itself is taken.
            return std::nullopt;
        }
        fail("cannot create file", path, error);
    }
    return NewFile(reinterpret_cast<std::intptr_t>(h), path);
}

void NewFile::close() noexcept {
    if (handle_ != kClosed) ::CloseHandle(handle_of(std::exchange(handle_, kClosed)));
}

void NewFile::write(std::string_view bytes) {
    if (handle_ == kClosed) fail("cannot write file", path_, ERROR_INVALID_HANDLE);
    while (!bytes.empty()) {
        // WriteFile takes a 32-bit count, so a call gets at most 1 GiB: 2.5 GiB go out as 1, 1 and
        // 0.5 when each call writes its whole chunk.
        const DWORD chunk =
            bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!::WriteFile(handle_of(handle_), bytes.data(), chunk, &written, nullptr))
            fail("cannot write file", path_, ::GetLastError());
        bytes.remove_prefix(written);
    }
}

void NewFile::finish() {
    if (handle_ == kClosed) fail("cannot write file", path_, ERROR_INVALID_HANDLE);
    // handle_ is given up before anything can throw, so the destructor does not close the handle
    // again.
    const HANDLE h = handle_of(std::exchange(handle_, kClosed));
    DWORD error = ::FlushFileBuffers(h) ? 0 : ::GetLastError();
    // An error from the flush is kept over one from closing.
    if (!::CloseHandle(h) && error == 0) error = ::GetLastError();
    if (error != 0) fail("cannot write file", path_, error);
}

bool rename_no_replace(const fs::path& from, const fs::path& to) {
    // Without MOVEFILE_REPLACE_EXISTING an existing target is refused.
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
    // A move to another volume also ends here, since MOVEFILE_COPY_ALLOWED is not passed.
    const DWORD error = ::GetLastError();
    if (names_existing(error)) return false;
    fail("cannot rename file", from, error);
}

}  // namespace tralvo::platform

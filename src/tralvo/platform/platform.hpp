#pragma once

// Everything that differs between the operating systems the program runs
// on. Each function is implemented once per system (`*_linux.cpp`,
// `*_win32.cpp`); nothing outside this folder asks which system it runs on.
//
// Paths are std::filesystem::path; use path_from_utf8/path_to_utf8
// (utf8_path.hpp) to cross between them and the program's UTF-8 text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "tralvo/platform/icon_glyphs.hpp"
#include "tralvo/platform/stock_icon.hpp"

namespace tralvo::platform {

// --- Folders. Nothing is cached and nothing is created. -------------------

// The user's home folder.
std::filesystem::path home_dir();

// The user's Documents folder: on Linux the XDG_DOCUMENTS_DIR entry of
// user-dirs.dirs, on Windows the shell folder "Personal" with its %NAME%
// references expanded; in both cases the home folder joined with
// "Documents" when the system names none.
std::filesystem::path documents_dir();

// The folder under which the program keeps its own small files: on Linux a
// non-empty $XDG_CONFIG_HOME, else ~/.config; on Windows a non-empty
// %APPDATA%, else ~/AppData/Roaming.
std::filesystem::path app_data_base();

// The folder that holds the running executable, absolute, links resolved.
std::filesystem::path executable_dir();

// --- Fonts and icons. -----------------------------------------------------

struct FontNames {
    std::string_view ui;    // all text
    std::string_view mono;  // the licence text
};
const FontNames& fonts() noexcept;

// The icon fonts to try, in order, each with its glyph table.
std::span<const IconFont> icon_fonts() noexcept;

// The shell's stock application icon (stock_icon.hpp). Where the system has
// none, its first call throws OsError.
StockIconApi& stock_icon_api();

// --- Process set-up. Failures are ignored. ---------------------------------

// A write to a closed pipe or socket fails with an error instead of ending
// the process (SIGPIPE ignored, as Python does); Windows has no such signal.
void ignore_broken_pipe_signal() noexcept;

void enable_dpi_awareness() noexcept;
void set_app_user_model_id(std::string_view id) noexcept;

// --- Handing things to the desktop. ----------------------------------------

// Opens a web address, a mailto: link or a file:// address with the
// system's default handler, without a shell and without waiting for it.
// Failures are ignored. While an OpenExternalRecorder exists, targets are
// recorded instead (open_external.hpp).
void open_external(std::string_view target) noexcept;

// Shows a folder in the system's file manager (through open_external).
void open_folder(const std::filesystem::path& folder) noexcept;

// The platform name the usage report sends: "linux" or "windows".
std::string_view ping_platform() noexcept;

// --- Threads and file names. -------------------------------------------------

// Names the calling thread for debuggers and process lists; a name longer
// than the system keeps is cut. Failures are ignored.
void set_thread_name(std::string_view name) noexcept;

// The characters no file name may hold on this system besides the path
// separators and the control characters: none on Linux, <>:"|?* on Windows.
std::string_view reserved_file_name_chars() noexcept;

// --- Time and streams. --------------------------------------------------------

// The local calendar time of `when`; safe from any thread.
std::tm local_time(std::time_t when) noexcept;

// Whether output to `stream` can work: there is a stream, its descriptor is
// open, and flushing it succeeds. A program started without a console can
// have standard streams that fail all three.
bool is_stream_usable(std::FILE* stream) noexcept;

// --- Randomness and files. ---------------------------------------------------

// Fills `bytes` from the operating system's secure random source (the
// identity source the program hands to ProjectService). Throws
// std::system_error when the system cannot deliver them.
void secure_random(std::span<std::byte> bytes);

// A file that read_file refuses before it reads anything. It is a
// filesystem_error (EINVAL for a file that is not regular, EFBIG for one that
// is too large), so callers that treat every file-system failure alike need
// not know it.
class FileRefused : public std::filesystem::filesystem_error {
  public:
    enum class Reason {
        not_regular,  // a named pipe, a device, a socket
        too_large,    // more bytes than the caller allows
    };
    FileRefused(Reason reason, const std::filesystem::path& file, std::uintmax_t size);

    Reason reason() const noexcept { return reason_; }
    // The file's size as the system gave it (or as far as it was read).
    std::uintmax_t size() const noexcept { return size_; }

  private:
    Reason reason_;
    std::uintmax_t size_;
};

// The whole content of the regular file `file`, at most `max_size` bytes.
// The file is opened without waiting (a named pipe never blocks the caller)
// and examined before anything is read: FileRefused for anything but a
// regular file and for a file larger than `max_size`, also when it grows
// past it while being read. Other failures throw
// std::filesystem::filesystem_error with the system's error (a folder gives
// EISDIR, on Windows access denied); running out of memory throws
// std::bad_alloc.
std::string read_file(const std::filesystem::path& file,
                      std::uintmax_t max_size = std::numeric_limits<std::uintmax_t>::max());

// As read_file, into `content`, whose memory is used again when it is large
// enough (fresh memory is slow to touch). At least `room_after` bytes of
// capacity are left after the content, for a parser that reads past it.
void read_file(const std::filesystem::path& file, std::uintmax_t max_size, std::string& content,
               std::size_t room_after = 0);

// Whether `file` is a regular file that holds exactly `content`: read a
// piece at a time and compared, never holding the whole file, and opened as
// read_file opens it. False also whenever it cannot tell (no file, a named
// pipe, a failed read); read_file then says what is wrong.
bool file_holds(const std::filesystem::path& file, std::string_view content) noexcept;

// Writes `content` to `file` in place: created when missing, truncated
// first otherwise. No temporary file. Throws filesystem_error.
void write_file(const std::filesystem::path& file, std::string_view content);

// Creates an empty file, or only renews the times of whatever already
// exists at `file`. Throws filesystem_error.
void touch_file(const std::filesystem::path& file);

// What replace_file replaces when something stands at the target.
enum class ReplaceMode {
    // The entry itself, whatever it is: a symbolic link is replaced by the
    // new file, and a file this process may not write is replaced too when
    // the folder allows it.
    entry,
    // The file the path names for the user (an export, the preferences, the
    // usage state): a symbolic link is followed and the file it finally
    // names is replaced, in that file's folder, with the link kept; an
    // existing file this process may not write is refused with the system's
    // permission error before anything is written.
    chosen_file,
};

// Whether replace_file waits until the new file is on the disk.
enum class Durability {
    // The file and its rename are flushed to the disk before replace_file
    // returns: after the system itself goes down, the target holds the old
    // bytes or the new ones.
    synced,
    // The file is only renamed into place: a failed write or a program that
    // dies still leaves the old bytes or the new ones, but the system going
    // down soon after can leave an empty file. For small state whose loss
    // does no harm and that is written often (the usage state at every
    // start), where waiting for the disk would be felt.
    unsynced,
};

// Replaces `target` with `content` whole or not at all: the bytes go to a
// fresh temporary file in the same folder, are flushed to disk (unless
// unsynced), and the file is renamed over the target in one step. On
// failure the old target is left as it was, the temporary file is removed,
// and filesystem_error is thrown. A process that dies part-way can leave its
// temporary file behind (on Linux only in the moment between naming and
// renaming it, where the file system can make unnamed files); see
// remove_stale_replacements.
void replace_file(const std::filesystem::path& target, std::string_view content,
                  ReplaceMode mode = ReplaceMode::entry,
                  Durability durability = Durability::synced);

// Removes the temporary files that replace_file(target) left beside
// `target` when its process died. A file that a running replace_file into
// that folder may still write or rename is never touched: while any runs,
// nothing is removed. Failures are ignored.
void remove_stale_replacements(const std::filesystem::path& target) noexcept;

}  // namespace tralvo::platform

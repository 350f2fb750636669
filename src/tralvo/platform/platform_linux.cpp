// Linux: folders after the XDG conventions, DejaVu fonts, no stock icon, and
// no DPI or taskbar set-up to do.

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <unistd.h>

#include "tralvo/platform/open_external.hpp"
#include "tralvo/platform/os_error.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/platform/user_dirs.hpp"
#include "tralvo/platform/utf8_path.hpp"

namespace tralvo::platform {
namespace fs = std::filesystem;
namespace {

// A non-empty $XDG_CONFIG_HOME as found, else ~/.config.
fs::path config_home() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && *xdg != '\0') return fs::path(xdg);
    return home_dir() / ".config";
}

// Each override throws OsError, so stock_application_icon stops at its first call, before it holds
// a handle that would need releasing.
class UnavailableStockIconApi final : public StockIconApi {
  public:
    std::int32_t get_stock_icon_info(std::uint32_t, std::uint32_t, IconHandle&) override {
        unavailable();
    }
    bool get_icon_info(IconHandle, IconBitmaps&) override { unavailable(); }
    void get_object(BitmapHandle, BitmapSize&) override { unavailable(); }
    DeviceContext get_dc() override { unavailable(); }
    void get_di_bits(DeviceContext, BitmapHandle, std::uint32_t, std::uint32_t,
                     std::span<std::uint8_t>, const DibHeader&) override {
        unavailable();
    }
    void release_dc(DeviceContext) override { unavailable(); }
    void delete_object(BitmapHandle) override { unavailable(); }
    void destroy_icon(IconHandle) override { unavailable(); }

  private:
    [[noreturn]] static void unavailable() { throw OsError("ikon bawaan sistem tidak tersedia"); }
};

}  // namespace

// $HOME wins when it is set and not empty; otherwise the folder comes from the user database entry
// for the process's real user ID.
fs::path home_dir() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return fs::path(home);

    // sysconf returns -1 when the system states no size, and the buffer then starts at 16384
    // bytes.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    int rc;
    // getpwuid_r returns its error code instead of setting errno. ERANGE means the entry did not
    // fit, so the buffer doubles, say from 16384 to 32768, and the call is repeated.
    while ((rc = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
           ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    // A result of 0 with found still null means that the user has no entry. pw_dir points into
    // buffer, so the path must be built before buffer goes out of scope.
    if (rc == 0 && found != nullptr && found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return fs::path(found->pw_dir);
    }
    throw fs::filesystem_error("folder rumah pengguna tidak diketahui",
                               std::make_error_code(std::errc::no_such_file_or_directory));
}

fs::path documents_dir() {
    // Looked up outside the try block, so an unknown home reaches the caller as an exception
    // instead of passing for a missing user-dirs.dirs.
    const fs::path home = home_dir();
    try {
        const std::string text = read_file(config_home() / "user-dirs.dirs");
        if (auto documents = parse_user_dirs(text, home)) return *documents;
    } catch (const fs::filesystem_error&) {
        // No readable user-dirs.dirs: the usual folder under home.
    }
    return home / "Documents";
}

fs::path app_data_base() {
    return config_home();
}

fs::path executable_dir() {
    // /proc/self/exe is a link to the running binary; canonical follows it, so starting the
    // program through a symlink still gives the binary's real folder.
    return fs::canonical("/proc/self/exe").parent_path();
}

const FontNames& fonts() noexcept {
    static constexpr FontNames names{"DejaVu Sans", "DejaVu Sans Mono"};
    return names;
}

std::span<const IconFont> icon_fonts() noexcept {
    // Static because the returned span only points at the array.
    static constexpr std::array<IconFont, 3> fonts{{
        {kSegoeFluentIcons, kSegoeIconGlyphs},
        {kSegoeMdl2Assets, kSegoeIconGlyphs},
        {kDejaVuSans, kDejaVuIconGlyphs},
    }};
    return fonts;
}

StockIconApi& stock_icon_api() {
    static UnavailableStockIconApi api;
    return api;
}

void ignore_broken_pipe_signal() noexcept {
    // With the signal ignored, writing to a closed pipe or socket fails with EPIPE instead of
    // ending the process. The setting is process-wide, and programs started through exec inherit
    // it.
    std::signal(SIGPIPE, SIG_IGN);
}

void enable_dpi_awareness() noexcept {}

void set_app_user_model_id(std::string_view) noexcept {}

void open_folder(const fs::path& folder) noexcept {
    try {
        open_external(file_uri(fs::absolute(folder)));
    } catch (...) {
        // Best effort, like open_external itself.
    }
}

std::string_view ping_platform() noexcept {
    return "linux";
}

// pthread_setname_np refuses a longer name rather than shortening it, hence the cut:
// "network-connection" becomes "network-connect".
void set_thread_name(std::string_view name) noexcept {
    try {
        // The kernel keeps 15 bytes and the terminating zero.
        const std::string kept(name.substr(0, 15));
        ::pthread_setname_np(::pthread_self(), kept.c_str());
    } catch (...) {
        // A thread without a name works the same.
    }
}

std::string_view reserved_file_name_chars() noexcept {
    return {};
}

std::tm local_time(std::time_t when) noexcept {
    // localtime_r fills this local struct rather than a shared static one, so threads do not
    // overwrite each other's result.
    std::tm local{};
    ::localtime_r(&when, &local);
    return local;
}

bool is_stream_usable(std::FILE* stream) noexcept {
    if (stream == nullptr) return false;
    const int fd = ::fileno(stream);
    // F_GETFD changes nothing and fails when the descriptor is closed. The flush after it writes
    // out buffered data and so also shows whether output still gets through.
    if (fd < 0 || ::fcntl(fd, F_GETFD) == -1) return false;
    return std::fflush(stream) == 0;
}

}  // namespace tralvo::platform

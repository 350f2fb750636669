// Windows: the shell folders, Segoe fonts, the shell's stock icon, DPI
// awareness and the taskbar identity.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <array>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <io.h>
// clang-format off
// windows.h first: shellapi.h needs its types.
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "tralvo/platform/open_external.hpp"
#include "tralvo/platform/os_error.hpp"
#include "tralvo/platform/percent_refs.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/platform/utf8_path.hpp"

namespace tralvo::platform {
namespace fs = std::filesystem;
namespace {

// An empty variable counts as unset, so the fallbacks in home_dir and app_data_base cover both
// cases.
std::optional<std::wstring> environment(const wchar_t* name) {
    const wchar_t* value = ::_wgetenv(name);
    if (value == nullptr || *value == L'\0') return std::nullopt;
    return std::wstring(value);
}

// Unlike environment, this returns an empty variable as an empty string; only an unset one gives
// nullopt. The detour through path converts between UTF-8 and the wide strings of Windows.
std::optional<std::string> environment_utf8(std::string_view name) {
    const std::wstring wide = path_from_utf8(name).wstring();
    const wchar_t* value = ::_wgetenv(wide.c_str());
    if (value == nullptr) return std::nullopt;
    return path_to_utf8(fs::path(value));
}

// The registry value "Personal" of the user's shell folders, as stored.
std::optional<std::wstring> personal_shell_folder() {
    HKEY key = nullptr;
    // When the open fails there is no key to close, so returning at once leaks nothing.
    if (::RegOpenKeyExW(HKEY_CURRENT_USER,
                        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell "
                        L"Folders",
                        0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::optional<std::wstring> result;
    DWORD size = 0;
    // The first query only asks for the size, which is in bytes, not characters. The second reads
    // the text; if the value has outgrown the buffer by then, it fails and the result stays
    // nullopt.
    if (::RegQueryValueExW(key, L"Personal", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS &&
        size > 0) {
        // One element more than the size calls for, since a registry string may be stored without
        // its terminating zero: 20 bytes give 10 + 1 = 11 elements.
        std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
        DWORD read = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        if (::RegQueryValueExW(key, L"Personal", nullptr, nullptr,
                               reinterpret_cast<BYTE*>(buffer.data()), &read) == ERROR_SUCCESS) {
            // Forces an end inside the buffer, because the wstring constructor below reads up to
            // the first zero.
            buffer.back() = L'\0';
            result = std::wstring(buffer.data());
        }
    }
    ::RegCloseKey(key);
    return result;
}

// Searches the system folder only, so a DLL of the same name beside the program is not picked up.
// The callers never free the module, which keeps the function pointers they take from it valid.
HMODULE system_library(const wchar_t* name) {
    return ::LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

class WindowsStockIconApi final : public StockIconApi {
  public:
    std::int32_t get_stock_icon_info(std::uint32_t id, std::uint32_t flags,
                                     IconHandle& icon) override {
        SHSTOCKICONINFO info{};
        // The shell checks cbSize to tell which struct layout it was given, so it must be set
        // before the call.
        info.cbSize = sizeof info;
        const HRESULT result = ::SHGetStockIconInfo(static_cast<SHSTOCKICONID>(id), flags, &info);
        // info starts zeroed, so icon becomes 0 when the shell fills in no handle;
        // stock_application_icon tests for that as well as for the result code.
        icon = reinterpret_cast<IconHandle>(info.hIcon);
        return static_cast<std::int32_t>(result);
    }
    bool get_icon_info(IconHandle icon, IconBitmaps& bitmaps) override {
        ICONINFO info{};
        // On success GetIconInfo creates both bitmaps for the caller, who must delete them;
        // icon_to_rgba does so through delete_object.
        if (!::GetIconInfo(reinterpret_cast<HICON>(icon), &info)) return false;
        bitmaps.color = reinterpret_cast<BitmapHandle>(info.hbmColor);
        bitmaps.mask = reinterpret_cast<BitmapHandle>(info.hbmMask);
        return true;
    }
    void get_object(BitmapHandle bitmap, BitmapSize& size) override {
        // Zeroed first because the result of GetObjectW is not examined: if the call fills nothing
        // in, the size comes out as 0 x 0.
        BITMAP bm{};
        ::GetObjectW(reinterpret_cast<HBITMAP>(bitmap), sizeof(BITMAP), &bm);
        size.width = bm.bmWidth;
        size.height = bm.bmHeight;
    }
    DeviceContext get_dc() override { return reinterpret_cast<DeviceContext>(::GetDC(nullptr)); }
    void get_di_bits(DeviceContext dc, BitmapHandle bitmap, std::uint32_t first_line,
                     std::uint32_t lines, std::span<std::uint8_t> bits,
                     const DibHeader& header) override {
        BITMAPINFO info{};
        // Taken from the real struct; header.size is not read here.
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = header.width;
        // Passed on with its sign: a negative height asks GetDIBits for the top row first.
        info.bmiHeader.biHeight = header.height;
        info.bmiHeader.biPlanes = header.planes;
        info.bmiHeader.biBitCount = header.bit_count;
        info.bmiHeader.biCompression = header.compression;
        ::GetDIBits(reinterpret_cast<HDC>(dc), reinterpret_cast<HBITMAP>(bitmap), first_line, lines,
                    bits.data(), &info, DIB_RGB_COLORS);
    }
    void release_dc(DeviceContext dc) override { ::ReleaseDC(nullptr, reinterpret_cast<HDC>(dc)); }
    void delete_object(BitmapHandle bitmap) override {
        ::DeleteObject(reinterpret_cast<HGDIOBJ>(bitmap));
    }
    void destroy_icon(IconHandle icon) override { ::DestroyIcon(reinterpret_cast<HICON>(icon)); }
};

// Whether the system has a font of this family (any style, any script).
bool font_installed(const wchar_t* family) noexcept {
    LOGFONTW wanted{};
    // DEFAULT_CHARSET matches the family in any character set; the zero left by the initialisation
    // would mean ANSI_CHARSET and narrow the search.
    wanted.lfCharSet = DEFAULT_CHARSET;
    // Copies at most LF_FACESIZE - 1 characters, so the last element keeps its zero and ends the
    // name.
    std::wcsncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
    bool found = false;
    const HDC dc = ::GetDC(nullptr);
    if (dc == nullptr) return false;
    ::EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen) -> int {
            *reinterpret_cast<bool*>(seen) = true;
            // The callback runs only for a matching font, so one call settles the question and 0
            // ends the enumeration. The lambda captures nothing, as a C callback requires, and
            // reaches found through the LPARAM.
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, dc);
    return found;
}

// The Windows font, or its DejaVu stand-in where only that is installed (a
// system without the Segoe fonts, such as wine).
std::string_view font_or_stand_in(const wchar_t* font, std::string_view name,
                                  const wchar_t* stand_in, std::string_view stand_in_name) {
    return font_installed(font) || !font_installed(stand_in) ? name : stand_in_name;
}

}  // namespace

// Tries USERPROFILE, then HOMEPATH with HOMEDRIVE in front if that is set. HOMEDRIVE alone is not
// enough and ends in the exception.
fs::path home_dir() {
    if (auto profile = environment(L"USERPROFILE")) return fs::path(*profile);
    const auto drive = environment(L"HOMEDRIVE");
    const auto path = environment(L"HOMEPATH");
    // Joined as plain strings: "C:" and "\Users\me" give "C:\Users\me".
    if (path) return fs::path(drive.value_or(L"") + *path);
    throw fs::filesystem_error("folder rumah pengguna tidak diketahui",
                               std::make_error_code(std::errc::no_such_file_or_directory));
}

fs::path documents_dir() {
    if (auto personal = personal_shell_folder()) {
        // RegQueryValueExW returns references such as %USERPROFILE% unexpanded, so they are
        // replaced here, with environment_utf8 looking up the names.
        const std::string expanded =
            expand_percent_refs(path_to_utf8(fs::path(*personal)), environment_utf8);
        return path_from_utf8(expanded);
    }
    return home_dir() / "Documents";
}

fs::path app_data_base() {
    if (auto appdata = environment(L"APPDATA")) return fs::path(*appdata);
    return home_dir() / "AppData" / "Roaming";
}

fs::path executable_dir() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        // A path that does not fit is cut and the return value equals the buffer size; a complete
        // one returns its length without the terminating zero, which is always smaller. So n <
        // size means complete, and otherwise the buffer grows from 260 to 520, 1040 and so on.
        const DWORD n =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) {
            throw fs::filesystem_error(
                "GetModuleFileNameW",
                std::error_code(static_cast<int>(::GetLastError()), std::system_category()));
        }
        if (n < buffer.size()) {
            return fs::canonical(fs::path(std::wstring(buffer.data(), n))).parent_path();
        }
        buffer.resize(buffer.size() * 2);
    }
}

const FontNames& fonts() noexcept {
    // Worked out once, on the first call: a font installed later is not noticed until the program
    // restarts.
    static const FontNames names{
        font_or_stand_in(L"Segoe UI", "Segoe UI", L"DejaVu Sans", "DejaVu Sans"),
        font_or_stand_in(L"Consolas", "Consolas", L"DejaVu Sans Mono", "DejaVu Sans Mono")};
    return names;
}

// The Segoe icon fonts first; the glyph lookup takes the first one present.
std::span<const IconFont> icon_fonts() noexcept {
    static constexpr std::array<IconFont, 3> fonts{{
        {kSegoeFluentIcons, kSegoeIconGlyphs},
        {kSegoeMdl2Assets, kSegoeIconGlyphs},
        {kDejaVuSans, kDejaVuIconGlyphs},
    }};
    return fonts;
}

StockIconApi& stock_icon_api() {
    static WindowsStockIconApi api;
    return api;
}

// Windows raises no SIGPIPE; a write to a closed pipe or socket just returns an error.
void ignore_broken_pipe_signal() noexcept {}

// Has to run before the first window is created, since the awareness is fixed from then on. Both
// functions are looked up at run time, so the program also starts on systems that lack them.
void enable_dpi_awareness() noexcept {
    using SetAwareness = HRESULT(WINAPI*)(int);
    if (HMODULE shcore = system_library(L"shcore.dll")) {
        if (auto set = reinterpret_cast<SetAwareness>(
                reinterpret_cast<void*>(::GetProcAddress(shcore, "SetProcessDpiAwareness")))) {
            set(2);  // per-monitor aware
            // Once the newer function exists, its result is not examined and the older one is not
            // tried.
            return;
        }
    }
    using SetAware = BOOL(WINAPI*)();
    // The older call knows a single DPI for the whole system, not one per monitor.
    if (HMODULE user32 = system_library(L"user32.dll")) {
        if (auto set = reinterpret_cast<SetAware>(
                reinterpret_cast<void*>(::GetProcAddress(user32, "SetProcessDPIAware")))) {
            set();
        }
    }
}

// Has to run before the program shows a window, for the taskbar to group it under this id. A
// missing DLL or function leaves the default grouping.
void set_app_user_model_id(std::string_view id) noexcept {
    try {
        using SetId = HRESULT(WINAPI*)(PCWSTR);
        HMODULE shell32 = system_library(L"shell32.dll");
        if (shell32 == nullptr) return;
        auto set = reinterpret_cast<SetId>(reinterpret_cast<void*>(
            ::GetProcAddress(shell32, "SetCurrentProcessExplicitAppUserModelID")));
        if (set == nullptr) return;
        const std::wstring wide = path_from_utf8(id).wstring();
        set(wide.c_str());
    } catch (...) {
        // A taskbar grouping is not worth failing the start for.
    }
}

void open_folder(const fs::path& folder) noexcept {
    try {
        // Passes the plain absolute path, where the Linux version passes a file URI.
        open_external(path_to_utf8(fs::absolute(folder)));
    } catch (...) {
        // Best effort, like open_external itself.
    }
}

std::string_view ping_platform() noexcept {
    return "windows";
}

void set_thread_name(std::string_view name) noexcept {
    try {
        // Windows 10 1607 and later; looked up, since older systems and
        // older SDK headers lack it.
        using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
        HMODULE kernel32 = system_library(L"kernel32.dll");
        if (kernel32 == nullptr) return;
        auto set = reinterpret_cast<SetDescription>(
            reinterpret_cast<void*>(::GetProcAddress(kernel32, "SetThreadDescription")));
        if (set == nullptr) return;
        const std::wstring wide = path_from_utf8(name).wstring();
        set(::GetCurrentThread(), wide.c_str());
    } catch (...) {
        // A thread without a name works the same.
    }
}

std::string_view reserved_file_name_chars() noexcept {
    // The separators '/' and '\' are not in this list.
    return "<>:\"|?*";
}

std::tm local_time(std::time_t when) noexcept {
    // Microsoft's localtime_s takes the result first and the time second, the reverse of the C
    // standard's function of that name.
    std::tm local{};
    ::localtime_s(&local, &when);
    return local;
}

bool is_stream_usable(std::FILE* stream) noexcept {
    if (stream == nullptr) return false;
    const int fd = ::_fileno(stream);
    // -2 marks a standard stream with no console or handle behind it.
    if (fd < 0 || ::_get_osfhandle(fd) < 0) return false;
    // The flush writes out what is buffered, so calling this check can itself produce output.
    return std::fflush(stream) == 0;
}

}  // namespace tralvo::platform

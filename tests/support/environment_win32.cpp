/*
 * Does the environment and folder work through the wide-character C runtime and Win32 calls.
 * Callers pass and get UTF-8, while the system side is UTF-16, so wide and narrow stand between
 * the two in get_env and set_env. point_home_at hands its paths over as UTF-8 bytes for the same
 * reason.
 */
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <process.h>
#include <windows.h>

#include "support/environment.hpp"

namespace tralvo::test_support {
namespace {

std::wstring wide(std::string_view utf8) {
    // Going through char8_t makes the path constructor read the bytes as UTF-8. From plain char it
    // would use the system's code page and garble non-ASCII names.
    return std::filesystem::path(
               std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()))
        .wstring();
}

std::string narrow(const wchar_t* text) {
    const std::u8string utf8 = std::filesystem::path(text).u8string();
    return std::string(reinterpret_cast<const char*>(utf8.data()), utf8.size());
}

}  // namespace

std::optional<std::string> get_env(std::string_view name) {
    const wchar_t* value = ::_wgetenv(wide(name).c_str());
    return value ? std::optional<std::string>(narrow(value)) : std::nullopt;
}

void set_env(std::string_view name, const std::optional<std::string>& value) {
    ::_wputenv_s(wide(name).c_str(), value ? wide(*value).c_str() : L"");
}

std::filesystem::path make_temp_dir(std::string_view prefix) {
    static std::atomic<unsigned> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    const auto seed = static_cast<unsigned>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ (::_getpid() << 16));
    // Each attempt moves on by 7919, modulo one million: a seed of 999999 with the counter at 1
    // gives 7918. create_directory returns false for a folder that already exists, so the next
    // number is tried and no old folder is handed out. Other errors throw at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned n = (seed + counter.fetch_add(1) * 7919u) % 1000000u;
        auto folder = base / (std::string(prefix) + "-" + std::to_string(n));
        if (std::filesystem::create_directory(folder)) return folder;
    }
    throw std::runtime_error("cannot create a temporary folder");
}

std::filesystem::path executable_path() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) throw std::runtime_error("GetModuleFileNameW failed");
        // A result that fills the whole buffer means the path was cut off. The buffer then
        // doubles, from 260 to 520 characters and so on, until the path fits with room to spare.
        if (n < buffer.size()) return std::filesystem::canonical(std::wstring(buffer.data(), n));
        buffer.resize(buffer.size() * 2);
    }
}

std::errc folder_as_file_errc() {
    return std::errc::permission_denied;
}

std::error_code folder_as_file_system_error() {
    return std::error_code(ERROR_ACCESS_DENIED, std::system_category());
}

std::error_code missing_folder_system_error() {
    return std::error_code(ERROR_PATH_NOT_FOUND, std::system_category());
}

const HomeVariables& home_variables() {
    static constexpr HomeVariables names{"USERPROFILE", "APPDATA"};
    return names;
}

std::filesystem::path default_app_data_base(const std::filesystem::path& root) {
    return root / "AppData" / "Roaming";
}

void point_home_at(const std::filesystem::path& root) {
    const std::u8string home = root.u8string();
    set_env("USERPROFILE", std::string(reinterpret_cast<const char*>(home.data()), home.size()));
    const std::u8string roaming = default_app_data_base(root).u8string();
    set_env("APPDATA", std::string(reinterpret_cast<const char*>(roaming.data()), roaming.size()));
}

}  // namespace tralvo::test_support

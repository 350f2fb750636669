/*
 * Serves the test helpers through the C library's environment calls, mkdtemp and the /proc file
 * system. The environment is shared by the whole process and nothing here locks it, so a change
 * must not overlap with a read in another thread. point_home_at goes through set_env, while the
 * error helpers give fixed values for tests to compare with.
 */
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include <stdlib.h>

#include "support/environment.hpp"

namespace tralvo::test_support {

std::optional<std::string> get_env(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    // A variable set to "" gives an empty string, not nullopt. The value is copied at once,
    // because a later setenv or unsetenv may invalidate the pointer.
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void set_env(std::string_view name, const std::optional<std::string>& value) {
    const std::string key(name);
    if (value) {
        ::setenv(key.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(key.c_str());
    }
}

std::filesystem::path make_temp_dir(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp writes over the six X in place, so it needs a writable buffer, which then holds the
    // final path.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::filesystem::path executable_path() {
    return std::filesystem::canonical("/proc/self/exe");
}

std::errc folder_as_file_errc() {
    return std::errc::is_a_directory;
}

std::error_code folder_as_file_system_error() {
    return std::error_code(EISDIR, std::system_category());
}

std::error_code missing_folder_system_error() {
    return std::error_code(ENOENT, std::system_category());
}

const HomeVariables& home_variables() {
    static constexpr HomeVariables names{"HOME", "XDG_CONFIG_HOME"};
    return names;
}

std::filesystem::path default_app_data_base(const std::filesystem::path& root) {
    return root / ".config";
}

void point_home_at(const std::filesystem::path& root) {
    set_env("HOME", root.string());
    set_env("XDG_CONFIG_HOME", std::nullopt);
}

}  // namespace tralvo::test_support

#pragma once

// The process environment and temporary folders for tests, the same on every
// system. Change the environment only while no worker thread runs.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tralvo::test_support {

// The value of an environment variable, or nullopt when it is not set.
std::optional<std::string> get_env(std::string_view name);

// Sets a variable, or unsets it for nullopt. On Windows an empty value
// also unsets it: the C runtime keeps no empty variables.
void set_env(std::string_view name, const std::optional<std::string>& value);

// Creates a new, empty folder "PREFIX-XXXXXX" under the system's temporary
// folder and gives its path.
std::filesystem::path make_temp_dir(std::string_view prefix);

// The running test binary, absolute, links resolved.
std::filesystem::path executable_path();

// The error for opening a folder as a file to write: as the C library
// reports it (EISDIR; on Windows EACCES), and as the system's own calls
// report it (EISDIR; on Windows ERROR_ACCESS_DENIED).
std::errc folder_as_file_errc();
std::error_code folder_as_file_system_error();
// The system's error for creating a file in a folder that does not exist
// (ENOENT; on Windows ERROR_PATH_NOT_FOUND).
std::error_code missing_folder_system_error();

// The variables through which the program finds the user's home and its
// application data folder on this system.
struct HomeVariables {
    std::string_view home;      // HOME; USERPROFILE
    std::string_view app_data;  // XDG_CONFIG_HOME; APPDATA
};
const HomeVariables& home_variables();

// The application data base the program uses for the home `root` when the
// app_data variable is not set: root/.config; root/AppData/Roaming.
std::filesystem::path default_app_data_base(const std::filesystem::path& root);

// Points the home variable at `root`. On Linux the app_data variable is
// unset, so that the default applies; on Windows, which always sets it, it
// names the default folder below `root`.
void point_home_at(const std::filesystem::path& root);

}  // namespace tralvo::test_support

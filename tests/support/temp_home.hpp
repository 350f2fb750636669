#pragma once

// A fresh, empty home folder for one test. While it exists the system's home
// variable points at it (HOME; USERPROFILE) and the application data
// variable gives the default folder below it (XDG_CONFIG_HOME unset, so
// ~/.config applies; APPDATA set to ~/AppData/Roaming) unless the test sets
// it; on destruction both variables get their old values back and the
// folder is removed. Change the environment only while no worker thread
// runs: setenv is not thread-safe.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "support/environment.hpp"
#include "support/temp_dir.hpp"

namespace tralvo::test_support {

class TempHome {
  public:
    TempHome()
        : old_home_(get_env(home_variables().home)),
          old_app_data_(get_env(home_variables().app_data)) {
        point_home_at(root_.path());
    }

    ~TempHome() {
        set_env(home_variables().home, old_home_);
        set_env(home_variables().app_data, old_app_data_);
    }

    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& path() const noexcept { return root_.path(); }

    // The application data base the program should find while the variable
    // is left as the constructor set it.
    std::filesystem::path app_data_base() const { return default_app_data_base(root_.path()); }

    // Sets the application data variable (XDG_CONFIG_HOME; APPDATA) to
    // `value` as given (may be empty or relative), or unsets it for nullopt.
    void set_app_data_base(const std::optional<std::string>& value) {
        set_env(home_variables().app_data, value);
    }

    // Writes `~/.config/user-dirs.dirs` (or the file under `config_home`).
    void write_user_dirs(std::string_view text,
                         std::optional<std::filesystem::path> config_home = std::nullopt) const {
        const auto folder = config_home.value_or(root_.path() / ".config");
        std::filesystem::create_directories(folder);
        write(folder / "user-dirs.dirs", text);
    }

    // Writes a file with exactly these bytes, creating its folders.
    static void write(const std::filesystem::path& file, std::string_view bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // The exact bytes of a file, or nullopt when it cannot be read.
    static std::optional<std::string> read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

  private:
    TempDir root_{"tralvo-home"};
    std::optional<std::string> old_home_;
    std::optional<std::string> old_app_data_;
};

}  // namespace tralvo::test_support

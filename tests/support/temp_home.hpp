#pragma once

// A fresh, empty home folder for one test. While it exists HOME points at
// it and XDG_CONFIG_HOME is unset (so ~/.config applies) unless the test
// sets it; on destruction both variables get their old values back and the
// folder is removed. Change the environment only while no worker thread
// runs: setenv is not thread-safe.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include <stdlib.h>

#include "support/temp_dir.hpp"

namespace tralvo::test_support {

class TempHome {
  public:
    TempHome() : old_home_(get("HOME")), old_config_(get("XDG_CONFIG_HOME")) {
        ::setenv("HOME", root_.path().c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }

    ~TempHome() {
        put("HOME", old_home_);
        put("XDG_CONFIG_HOME", old_config_);
    }

    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& path() const noexcept { return root_.path(); }

    // Sets XDG_CONFIG_HOME to `value` as given (may be empty or relative),
    // or unsets it for nullopt.
    void set_config_home(const std::optional<std::string>& value) { put("XDG_CONFIG_HOME", value); }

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
    static std::optional<std::string> get(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    TempDir root_{"tralvo-home"};
    std::optional<std::string> old_home_;
    std::optional<std::string> old_config_;
};

}  // namespace tralvo::test_support

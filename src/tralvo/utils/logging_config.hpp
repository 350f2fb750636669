#pragma once

// Named loggers below the package logger "tralvo", one console output on the
// standard error stream, and the program's line format:
//   2026-01-05 09:07:00 | INFO    | tralvo.app | Menjalankan aplikasi Tralvo
//
// Messages are fmt format strings checked at compile time, so text that comes
// from a user or a file is only ever an argument, never a format. Arguments
// are formatted only when the line passes the threshold.

#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace tralvo::utils {

enum class LogLevel : int { debug = 10, info = 20, warning = 30, error = 40, critical = 50 };

std::string_view level_name(LogLevel level) noexcept;

class Logger {
  public:
    explicit Logger(std::string name) : name_(std::move(name)) {}
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    const std::string& name() const noexcept { return name_; }

    // Whether a line of this level passes the package logger's threshold.
    bool is_enabled_for(LogLevel level) const noexcept;

    template <typename... Args>
    void log(LogLevel level, fmt::format_string<Args...> format, Args&&... args) const {
        if (!is_enabled_for(level)) return;
        write(level, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    template <typename... Args>
    void debug(fmt::format_string<Args...> format, Args&&... args) const {
        log(LogLevel::debug, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    void info(fmt::format_string<Args...> format, Args&&... args) const {
        log(LogLevel::info, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    void warning(fmt::format_string<Args...> format, Args&&... args) const {
        log(LogLevel::warning, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    void error(fmt::format_string<Args...> format, Args&&... args) const {
        log(LogLevel::error, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    void critical(fmt::format_string<Args...> format, Args&&... args) const {
        log(LogLevel::critical, format, std::forward<Args>(args)...);
    }

    // Hands an already formatted message to the package output. Never throws;
    // a line that cannot be written is dropped.
    void write(LogLevel level, std::string_view message) const noexcept;

  private:
    std::string name_;
};

// The logger "tralvo.<name>", or `name` itself when it is "tralvo" or begins
// with "tralvo.". The same name always gives the same logger, which lives as
// long as the process.
Logger& get_logger(std::string_view name);

// Attaches the console output once and sets the package threshold. Later
// calls change nothing. Before it runs, lines below WARNING are dropped and
// nothing is written anywhere.
void setup_logging(LogLevel level = LogLevel::info);

// One line in the program's format, ending in "\n". `when` is shown in local
// time.
std::string format_log_line(std::time_t when, LogLevel level, std::string_view logger,
                            std::string_view message);

// For tests: while one exists, every line that passes the threshold is also
// recorded here, whether or not a console output is attached.
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string logger;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    // True when some recorded line's message contains `text`.
    bool contains(std::string_view text) const;
    void clear();
};

}  // namespace tralvo::utils

/*
 * Carries a log line from a named logger to the standard error stream and to live captures.
 * Loggers live in one map by full name and share one threshold, which is tested before formatting;
 * write() itself doesn't test it. write() first copies the message into each registered capture,
 * then prints it if setup_logging() has turned the console on. Captures, output and loggers each
 * have their own mutex, and these three objects are never destroyed.
 */
#include "tralvo/utils/logging_config.hpp"

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "tralvo/platform/platform.hpp"

namespace tralvo::utils {
namespace {

constexpr std::string_view kPackage = "tralvo";

struct Output {
    std::mutex mutex;  // one whole line at a time, from any thread
    bool console = false;
};

// Never destroyed: worker threads may still log while the process exits.
Output& output() {
    static auto* instance = new Output;
    return *instance;
}

std::atomic<int> g_threshold{static_cast<int>(LogLevel::warning)};
bool g_configured = false;

struct CaptureStore {
    std::mutex mutex;
    // Keyed by the capture's address. The entry exists from its constructor to its destructor, so
    // at() in lines() and clear() finds it.
    std::map<const LogCapture*, std::vector<LogCapture::Line>> lines;
};

CaptureStore& captures() {
    static auto* instance = new CaptureStore;
    return *instance;
}

}  // namespace

std::string_view level_name(LogLevel level) noexcept {
    switch (level) {
        case LogLevel::debug:
            return "DEBUG";
        case LogLevel::info:
            return "INFO";
        case LogLevel::warning:
            return "WARNING";
        case LogLevel::error:
            return "ERROR";
        case LogLevel::critical:
            return "CRITICAL";
    }
    return "UNKNOWN";
}

bool Logger::is_enabled_for(LogLevel level) const noexcept {
    // Levels compare as numbers: at threshold 30, info (20) is dropped and warning (30) passes.
    return static_cast<int>(level) >= g_threshold.load(std::memory_order_relaxed);
}

void Logger::write(LogLevel level, std::string_view message) const noexcept {
    try {
        {
            // The inner block releases the capture lock before the output lock is taken, so the
            // two are never held together.
            auto& store = captures();
            std::lock_guard lock(store.mutex);
            for (auto& [capture, lines] : store.lines) {
                lines.push_back({level, name_, std::string(message)});
            }
        }
        auto& out = output();
        std::lock_guard lock(out.mutex);
        if (!out.console) return;
        const std::string line = format_log_line(std::time(nullptr), level, name_, message);
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    } catch (...) {
        // A line that cannot be formatted or written is dropped silently.
    }
}

Logger& get_logger(std::string_view name) {
    std::string full;
    // The dot is part of the test: "app" becomes "tralvo.app", and "tralvox" becomes
    // "tralvo.tralvox".
    if (name == kPackage || name.starts_with("tralvo.")) {
        full = std::string(name);
    } else {
        full = std::string(kPackage) + "." + std::string(name);
    }
    static auto* mutex = new std::mutex;
    static auto* loggers = new std::map<std::string, std::unique_ptr<Logger>, std::less<>>;
    std::lock_guard lock(*mutex);
    auto it = loggers->find(full);
    if (it == loggers->end()) {
        it = loggers->emplace(full, std::make_unique<Logger>(full)).first;
    }
    return *it->second;
}

void setup_logging(LogLevel level) {
    if (g_configured) return;
    g_threshold.store(static_cast<int>(level), std::memory_order_relaxed);
    // With an unusable stream the console stays off, yet the call still counts as the one setup,
    // so later calls don't try again.
    if (platform::is_stream_usable(stderr)) {
        auto& out = output();
        std::lock_guard lock(out.mutex);
        out.console = true;
    }
    g_configured = true;
}

std::string format_log_line(std::time_t when, LogLevel level, std::string_view logger,
                            std::string_view message) {
    const std::tm local = platform::local_time(when);
    char stamp[32];
    const std::size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    // Seven columns fit "WARNING"; "CRITICAL" has eight letters and shifts the rest of its line by
    // one.
    return fmt::format("{} | {:<7} | {} | {}\n", std::string_view(stamp, n), level_name(level),
                       logger, message);
}

LogCapture::LogCapture() {
    auto& store = captures();
    std::lock_guard lock(store.mutex);
    store.lines[this];
}

LogCapture::~LogCapture() {
    auto& store = captures();
    std::lock_guard lock(store.mutex);
    store.lines.erase(this);
}

std::vector<LogCapture::Line> LogCapture::lines() const {
    auto& store = captures();
    std::lock_guard lock(store.mutex);
    // Returns a copy made under the lock, so the caller can walk it while other threads log.
    return store.lines.at(this);
}

bool LogCapture::contains(std::string_view text) const {
    for (const auto& line : lines()) {
        if (line.message.find(text) != std::string::npos) return true;
    }
    return false;
}

void LogCapture::clear() {
    auto& store = captures();
    std::lock_guard lock(store.mutex);
    // Empties the list but keeps the entry, so recording goes on.
    store.lines.at(this).clear();
}

}  // namespace tralvo::utils

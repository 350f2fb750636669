#pragma once

// What the application remembers between runs.
//
// The preferences (theme, window size, three switches, log level, last
// project) live in settings.json in the working folder, read once at start
// and written when the window closes. The first-run marker and the usage
// state live in the application data folder and are never held in memory:
// every operation reads its file again, and every change rewrites it.
//
// Every failure to read or write these files is swallowed: a missing or
// damaged file gives the defaults, and a failed write loses only the change.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tralvo/config/constants.hpp"

namespace tralvo::config {

// The theme codes, in this order.
inline constexpr std::array<std::string_view, 2> THEMES{"light", "dark"};
inline constexpr std::string_view SETTINGS_FILENAME = "settings.json";
// The persisted fields in the order of their keys in settings.json.
inline constexpr std::array<std::string_view, 7> PERSISTED_FIELDS{
    "theme_mode",        "window_size", "show_status_bar", "confirm_on_delete",
    "auto_check_update", "log_level",   "last_project_id"};

inline constexpr std::string_view FIRST_RUN_FILENAME = ".first_run_done";
inline constexpr std::string_view USAGE_STATE_FILENAME = ".usage_ping";

// The events of the usage report.
inline constexpr std::string_view EVENT_FIRST_RUN = "first_run";
inline constexpr std::string_view EVENT_ACTIVE = "active";

// The largest window side the toolkit can take; a stored size beyond it is
// refused.
inline constexpr std::int64_t kMaxWindowSide = 32767;

// settings.json and .usage_ping hold a few hundred bytes; a larger one than
// this is not read at all and counts as unusable.
inline constexpr std::uintmax_t kMaxSettingsFileSize = std::uintmax_t{1} << 20;

// The seven preferences with their defaults. Give any of them by name:
//   AppSettings settings({.theme_mode = "dark", .window_size = {800, 600}});
struct SettingsFields {
    std::string theme_mode = "light";
    std::pair<int, int> window_size = WINDOW_DEFAULT_SIZE;
    bool show_status_bar = true;
    bool confirm_on_delete = true;
    bool auto_check_update = true;
    std::string log_level = "INFO";
    std::optional<std::string> last_project_id = std::nullopt;
};

// The source of "now" for the usage state's dates.
using Clock = std::function<std::chrono::system_clock::time_point()>;

class AppSettings : public SettingsFields {
  public:
    // A theme code that is not one of THEMES becomes "light".
    AppSettings();
    explicit AppSettings(SettingsFields fields);

    // The defaults overlaid with every well-formed value of settings.json.
    // Never fails because of the file.
    static AppSettings load();

    // Writes the seven preferences to settings.json, whole or not at all: to
    // a temporary file beside it, renamed over it (a link is followed, and
    // the file it names replaced). File-system errors are swallowed and leave
    // the earlier file as it was.
    void save() const;

    // Sets the theme when `mode` is exactly one of THEMES, else "light".
    void set_theme_mode(std::string_view mode);

    // settings.json in the working folder, which is created when missing;
    // throws filesystem_error when it cannot be.
    std::filesystem::path settings_file() const;

    // --- First-run marker -------------------------------------------------

    // The marker's path; creates the application data folder, throwing
    // filesystem_error when it cannot.
    std::filesystem::path first_run_flag() const;
    // Whether anything exists at the marker's path. Never fails.
    bool first_run_done() const;
    // Creates the marker (or renews its times). Failures are swallowed.
    void mark_first_run_done() const;

    // --- Usage state ------------------------------------------------------
    // One lock, shared by every AppSettings, is held across each operation
    // below from its read to the end of its write, so operations from the
    // user-interface thread and the usage-report thread never interleave and
    // no reader sees a file that is being rewritten. A change replaces the
    // file whole, as save() does, or leaves it as it was.

    // The usage state's path; the same folder behaviour as first_run_flag.
    std::filesystem::path usage_state_file() const;

    // "first_run" or "active" when a usage report is due, nullopt when
    // today's report has already succeeded.
    std::optional<std::string> usage_ping_event() const;
    // The stored installation ID, or a new one, stored first.
    std::string device_id() const;
    // Counts one more start.
    void record_use() const;
    // The starts not yet reported, at least 1.
    std::int64_t pending_count() const;
    // Records a successful report of `event`: today's date, "installed"
    // after "first_run", and the count back to 0.
    void mark_usage_reported(std::string_view event) const;
    // The donation reminders counted so far, at least 0.
    std::int64_t donation_nag_count() const;
    bool donation_nag_allowed(std::int64_t limit) const;
    // Counts one more donation reminder.
    void mark_donation_nag() const;

    // Replaces the clock the usage state dates by (tests).
    void set_clock(Clock clock) { clock_ = std::move(clock); }

  private:
    std::string today() const;

    Clock clock_;
};

// A date as the usage state stores it: the local calendar date of `when`,
// "%Y-%m-%d".
std::string local_date(std::chrono::system_clock::time_point when);

// A new installation ID: APP_ID_PREFIX, then eight groups of four upper-case
// hexadecimal digits from 16 secure random bytes, all joined by "-".
std::string new_device_id();

}  // namespace tralvo::config

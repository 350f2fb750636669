// The first-run marker and the usage state of AppSettings.

#include <array>
#include <ctime>
#include <limits>
#include <mutex>
#include <new>
#include <system_error>

#include <fmt/format.h>

#include "tralvo/config/settings.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/platform/utf8_path.hpp"
#include "tralvo/utils/json_text.hpp"
#include "tralvo/utils/paths.hpp"

namespace tralvo::config {
namespace {

using Json = nlohmann::ordered_json;
constexpr std::int64_t kMaxCount = std::numeric_limits<std::int64_t>::max();

// The one lock of the usage state: every AppSettings of the process shares
// the one file.
std::mutex& usage_lock() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

// A stored count: an integer, or true/false as 1/0. Values beyond the
// 64-bit range count as any other unusable value.
std::optional<std::int64_t> stored_count(const Json& state, std::string_view key) {
    const auto it = state.find(key);
    if (it == state.end()) return std::nullopt;
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(kMaxCount)) return static_cast<std::int64_t>(v);
        return std::nullopt;
    }
    if (it->is_number_integer()) return it->get<std::int64_t>();
    return std::nullopt;
}

std::int64_t count_from_zero(const Json& state, std::string_view key) {
    const auto v = stored_count(state, key);
    return v && *v >= 0 ? *v : 0;
}

std::int64_t plus_one(std::int64_t v) {
    return v < kMaxCount ? v + 1 : kMaxCount;
}

// The state as stored, or an empty object for a missing, unreadable or
// unusable file. Call with the usage lock held.
Json read_state(const AppSettings& settings) {
    try {
        auto parsed = utils::strict_parse(
            platform::read_file(settings.usage_state_file(), kMaxSettingsFileSize));
        if (parsed && parsed->is_object()) return std::move(*parsed);
    } catch (const std::system_error&) {
        // Treated like an empty state, as are a file that is not a regular
        // one or too large and running out of memory.
    } catch (const std::bad_alloc&) {
    }
    return Json::object();
}

// Replaces the file whole, or leaves it as it was; a link is followed.
// Several writes run at every start, on the user-interface thread, so none
// waits for the disk: a state lost when the system goes down only makes the
// next start a first one. Call with the usage lock held.
void write_state(const AppSettings& settings, const Json& state) {
    try {
        platform::replace_file(settings.usage_state_file(),
                               utils::write_json(state, utils::JsonStyle::compact_ascii),
                               platform::ReplaceMode::chosen_file, platform::Durability::unsynced);
    } catch (const std::system_error&) {
        // The change is lost.
    }
}

std::int64_t nag_count(const Json& state) {
    return count_from_zero(state, "nag");
}

}  // namespace

std::string local_date(std::chrono::system_clock::time_point when) {
    const std::tm local = platform::local_time(std::chrono::system_clock::to_time_t(when));
    return fmt::format("{:04d}-{:02d}-{:02d}", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday);
}

std::string new_device_id() {
    std::array<std::byte, 16> bytes{};
    platform::secure_random(bytes);
    std::string id(APP_ID_PREFIX);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        fmt::format_to(std::back_inserter(id), "-{:02X}{:02X}", static_cast<unsigned>(bytes[i]),
                       static_cast<unsigned>(bytes[i + 1]));
    }
    return id;
}

std::string AppSettings::today() const {
    return local_date(clock_ ? clock_() : std::chrono::system_clock::now());
}

std::filesystem::path AppSettings::first_run_flag() const {
    return utils::app_data_dir() / platform::path_from_utf8(FIRST_RUN_FILENAME);
}

bool AppSettings::first_run_done() const {
    try {
        std::error_code error;
        return std::filesystem::exists(first_run_flag(), error);
    } catch (const std::system_error&) {
        return false;
    }
}

void AppSettings::mark_first_run_done() const {
    try {
        platform::touch_file(first_run_flag());
    } catch (const std::system_error&) {
        // The About dialog shows again at the next start.
    }
}

std::filesystem::path AppSettings::usage_state_file() const {
    return utils::app_data_dir() / platform::path_from_utf8(USAGE_STATE_FILENAME);
}

std::optional<std::string> AppSettings::usage_ping_event() const {
    std::lock_guard lock(usage_lock());
    const Json state = read_state(*this);
    if (const auto last = state.find("last"); last != state.end() && last->is_string() &&
                                              last->get_ref<const std::string&>() == today()) {
        return std::nullopt;
    }
    const auto installed = state.find("installed");
    const bool reported = installed != state.end() && !utils::is_empty_value(*installed);
    return std::string(reported ? EVENT_ACTIVE : EVENT_FIRST_RUN);
}

std::string AppSettings::device_id() const {
    std::lock_guard lock(usage_lock());
    Json state = read_state(*this);
    if (const auto id = state.find("id");
        id != state.end() && id->is_string() && !id->get_ref<const std::string&>().empty()) {
        return id->get<std::string>();
    }
    std::string id = new_device_id();
    state["id"] = id;
    write_state(*this, state);
    return id;
}

void AppSettings::record_use() const {
    std::lock_guard lock(usage_lock());
    Json state = read_state(*this);
    state["uses"] = plus_one(count_from_zero(state, "uses"));
    write_state(*this, state);
}

std::int64_t AppSettings::pending_count() const {
    std::lock_guard lock(usage_lock());
    const auto uses = stored_count(read_state(*this), "uses");
    return uses && *uses >= 1 ? *uses : 1;
}

void AppSettings::mark_usage_reported(std::string_view event) const {
    std::lock_guard lock(usage_lock());
    Json state = read_state(*this);
    state["last"] = today();
    if (event == EVENT_FIRST_RUN) state["installed"] = true;
    state["uses"] = 0;
    write_state(*this, state);
}

std::int64_t AppSettings::donation_nag_count() const {
    std::lock_guard lock(usage_lock());
    return nag_count(read_state(*this));
}

bool AppSettings::donation_nag_allowed(std::int64_t limit) const {
    return donation_nag_count() < limit;
}

void AppSettings::mark_donation_nag() const {
    std::lock_guard lock(usage_lock());
    Json state = read_state(*this);
    state["nag"] = plus_one(nag_count(state));
    write_state(*this, state);
}

}  // namespace tralvo::config

#include "tralvo/config/settings.hpp"

#include <algorithm>
#include <new>
#include <system_error>

#include "tralvo/platform/platform.hpp"
#include "tralvo/platform/utf8_path.hpp"
#include "tralvo/utils/json_text.hpp"
#include "tralvo/utils/paths.hpp"

namespace tralvo::config {
namespace {

using Json = nlohmann::ordered_json;

bool is_theme(std::string_view mode) {
    return std::find(THEMES.begin(), THEMES.end(), mode) != THEMES.end();
}

// One side of a stored window size: an integer (not a bool, not written
// with a fraction or exponent) from 1 to kMaxWindowSide.
std::optional<int> window_side(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v >= 1 && v <= static_cast<std::uint64_t>(kMaxWindowSide)) return static_cast<int>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= 1 && v <= kMaxWindowSide) return static_cast<int>(v);
    }
    return std::nullopt;
}

const Json* member(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Takes the recognised, well-typed values of a parsed file; each key is
// judged on its own.
void apply(AppSettings& settings, const Json& file) {
    if (const Json* v = member(file, "theme_mode"); v && v->is_string()) {
        settings.set_theme_mode(v->get_ref<const Json::string_t&>());
    }
    if (const Json* v = member(file, "window_size"); v && v->is_array() && v->size() == 2) {
        const auto width = window_side((*v)[0]);
        const auto height = window_side((*v)[1]);
        if (width && height) settings.window_size = {*width, *height};
    }
    const std::pair<std::string_view, bool AppSettings::*> switches[] = {
        {"show_status_bar", &AppSettings::show_status_bar},
        {"confirm_on_delete", &AppSettings::confirm_on_delete},
        {"auto_check_update", &AppSettings::auto_check_update},
    };
    for (const auto& [key, field] : switches) {
        if (const Json* v = member(file, key); v && v->is_boolean()) {
            settings.*field = v->get<bool>();
        }
    }
    if (const Json* v = member(file, "log_level"); v && v->is_string()) {
        settings.log_level = v->get<std::string>();
    }
    if (const Json* v = member(file, "last_project_id"); v && v->is_string()) {
        settings.last_project_id = v->get<std::string>();
    }
}

}  // namespace

AppSettings::AppSettings() : AppSettings(SettingsFields{}) {}

AppSettings::AppSettings(SettingsFields fields) : SettingsFields(std::move(fields)) {
    if (!is_theme(theme_mode)) theme_mode = THEMES[0];
}

void AppSettings::set_theme_mode(std::string_view mode) {
    theme_mode = is_theme(mode) ? std::string(mode) : std::string(THEMES[0]);
}

std::filesystem::path AppSettings::settings_file() const {
    return utils::documents_app_dir() / platform::path_from_utf8(SETTINGS_FILENAME);
}

AppSettings AppSettings::load() {
    AppSettings settings;
    try {
        const auto parsed = utils::strict_parse(
            platform::read_file(settings.settings_file(), kMaxSettingsFileSize));
        if (parsed && parsed->is_object()) apply(settings, *parsed);
    } catch (const std::system_error&) {
        // Missing, unreadable, not a regular file, too large, or no working
        // folder: the defaults stand.
    } catch (const std::bad_alloc&) {
        // The same.
    }
    return settings;
}

void AppSettings::save() const {
    Json file = Json::object();
    file["theme_mode"] = theme_mode;
    file["window_size"] = Json::array({window_size.first, window_size.second});
    file["show_status_bar"] = show_status_bar;
    file["confirm_on_delete"] = confirm_on_delete;
    file["auto_check_update"] = auto_check_update;
    file["log_level"] = log_level;
    file["last_project_id"] = last_project_id ? Json(*last_project_id) : Json(nullptr);
    try {
        // Whole or not at all, into the file a link names.
        platform::replace_file(settings_file(), utils::write_json(file, utils::JsonStyle::pretty),
                               platform::ReplaceMode::chosen_file);
    } catch (const std::system_error&) {
        // The preferences of this run are lost; the next start uses what
        // the file still holds.
    }
}

}  // namespace tralvo::config

/*
 * Checks how preferences travel between settings.json and AppSettings. Most tests write a file
 * into a temporary home, load it and compare the fields; others save and compare the bytes on
 * disk. A file that can't be used as a whole gives the defaults, while in a readable object a bad
 * value costs only its own key. The last two tests block the folder or the file and expect load
 * and save to carry on without throwing.
 */
#include "tralvo/config/settings.hpp"

#include <string>

#include <gtest/gtest.h>

#include "support/temp_home.hpp"

namespace tralvo::config {
namespace {

namespace fs = std::filesystem;
using test_support::TempHome;
using namespace std::string_literals;

// The exact bytes of a saved default file: CRLF breaks, two-space indents, one array element per
// line, and no break after the closing brace. Twelve lines thus hold eleven line feeds.
const std::string kDefaultFile =
    "{\r\n"
    "  \"theme_mode\": \"light\",\r\n"
    "  \"window_size\": [\r\n"
    "    1100,\r\n"
    "    720\r\n"
    "  ],\r\n"
    "  \"show_status_bar\": true,\r\n"
    "  \"confirm_on_delete\": true,\r\n"
    "  \"auto_check_update\": true,\r\n"
    "  \"log_level\": \"INFO\",\r\n"
    "  \"last_project_id\": null\r\n"
    "}";

class Settings : public ::testing::Test {
  protected:
    fs::path file() const { return home.path() / "Documents" / "Tralvo" / "settings.json"; }

    // Loads after writing `content` as settings.json.
    AppSettings load_from(std::string_view content) const {
        // The file is rewritten before each load, so one case in a table can't leak into the next.
        TempHome::write(file(), content);
        return AppSettings::load();
    }

    // The context is printed on failure, since many inputs share these same checks.
    static void expect_defaults(const AppSettings& s, const std::string& context) {
        EXPECT_EQ(s.theme_mode, "light") << context;
        EXPECT_EQ(s.window_size, (std::pair<int, int>{1100, 720})) << context;
        EXPECT_TRUE(s.show_status_bar) << context;
        EXPECT_TRUE(s.confirm_on_delete) << context;
        EXPECT_TRUE(s.auto_check_update) << context;
        EXPECT_EQ(s.log_level, "INFO") << context;
        EXPECT_EQ(s.last_project_id, std::nullopt) << context;
    }

    TempHome home;
};

TEST_F(Settings, NoFileGivesDefaultsAndTheDefaultFileIsTwelveCrLfLines) {
    const AppSettings settings = AppSettings::load();
    expect_defaults(settings, "no file");
    // The folder exists after a load alone, before anything has been saved.
    EXPECT_TRUE(fs::is_directory(file().parent_path()));
    EXPECT_EQ(settings.settings_file(), file());

    settings.save();
    const auto written = TempHome::read(file());
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, kDefaultFile);
    EXPECT_EQ(std::count(written->begin(), written->end(), '\n'), 11);
}

TEST_F(Settings, UnusableFilesGiveTheDefaults) {
    // Wherever an entry names a theme it is dark, so a parser that salvaged part of the text would
    // fail the light check. The s suffix keeps the embedded NUL and what follows it; a plain
    // literal would stop there and leave a valid dark file. The last entry is well-formed JSON
    // rejected for its 600 nested arrays.
    const std::string files[] = {
        "",
        "[]",
        "\"dark\"",
        "null",
        "{\"theme_mode\": \"dark\"",
        "\xEF\xBB\xBF{\"theme_mode\": \"dark\"}",
        "{\"theme_mode\": \"dark\"}\0{\"log_level\": \"x\"}"s,
        "{\"theme_mode\": \"dark\", \"log_level\": \"\xFF\"}",
        "{\"theme_mode\": \"dark\", \"x\": " + std::string(600, '[') + std::string(600, ']') + "}",
    };
    for (const auto& content : files)
        expect_defaults(load_from(content), content);
}

TEST_F(Settings, AnOversizedFileIsNotReadAndGivesTheDefaults) {
    // Trailing spaces are legal JSON, so only the size can reject this text: the object's 22 bytes
    // put it 22 over the limit.
    TempHome::write(file(), "{\"theme_mode\": \"dark\"}" + std::string(kMaxSettingsFileSize, ' '));
    expect_defaults(AppSettings::load(), "oversized");
}

TEST_F(Settings, WindowSizeTakesOnlyTwoIntegersFromOneTo32767) {
    struct Case {
        const char* value;
        std::pair<int, int> size;
    };
    const std::pair<int, int> fallback{1100, 720};
    // One bad element discards the pair, so [800, 4294967296] doesn't keep its 800. That number is
    // 2^32, which would become 0 if cut to 32 bits, and 18446744073709551616 is 2^64, too large
    // even for an unsigned 64-bit integer. Numbers written as 800.0 or 8e2 are refused although
    // their value is whole.
    const Case cases[] = {
        {"[800, 600]", {800, 600}},
        {"[32767, 1]", {32767, 1}},
        {"[800]", fallback},
        {"[800, 600, 1]", fallback},
        {"[0, 600]", fallback},
        {"[-5, 600]", fallback},
        {"[800.0, 600]", fallback},
        {"[8e2, 600]", fallback},
        {"[true, 600]", fallback},
        {"[\"800\", 600]", fallback},
        {"[32768, 600]", fallback},
        {"[800, 4294967296]", fallback},
        {"[800, 18446744073709551616]", fallback},
        {"800", fallback},
        {"{\"w\": 800, \"h\": 600}", fallback},
    };
    for (const auto& c : cases) {
        const auto settings = load_from(std::string("{\"window_size\": ") + c.value + "}");
        EXPECT_EQ(settings.window_size, c.size) << c.value;
    }
}

TEST_F(Settings, ThemeIsExactlyLightOrDark) {
    struct Case {
        const char* value;
        const char* theme;
    };
    // The match is exact: no case folding and no trimming.
    const Case cases[] = {{"\"dark\"", "dark"},   {"\"light\"", "light"}, {"\"Dark\"", "light"},
                          {"\" dark\"", "light"}, {"\"\"", "light"},      {"\"blue\"", "light"},
                          {"1", "light"},         {"null", "light"}};
    for (const auto& c : cases) {
        EXPECT_EQ(load_from(std::string("{\"theme_mode\": ") + c.value + "}").theme_mode, c.theme)
            << c.value;
    }
    // The rule also holds for values set in code, not just for those read from a file. An unknown
    // name selects light instead of keeping the current theme, as the switch from dark through
    // "DARK" shows.
    EXPECT_EQ(AppSettings({.theme_mode = "purple"}).theme_mode, "light");
    AppSettings settings({.theme_mode = "dark"});
    EXPECT_EQ(settings.theme_mode, "dark");
    settings.set_theme_mode("DARK");
    EXPECT_EQ(settings.theme_mode, "light");
}

TEST_F(Settings, SwitchesTextsAndProjectTakeOnlyTheirOwnKind) {
    // Each key is judged alone: the valid false is applied although its neighbours fall back.
    // Neither 0 nor "false" counts as a boolean, but an empty string is a proper text and is kept,
    // so an empty project id differs from none.
    auto s = load_from(R"({"auto_check_update": false, "show_status_bar": 0,
                           "confirm_on_delete": "false", "log_level": "",
                           "last_project_id": ""})");
    EXPECT_FALSE(s.auto_check_update);
    EXPECT_TRUE(s.show_status_bar);
    EXPECT_TRUE(s.confirm_on_delete);
    EXPECT_EQ(s.log_level, "");
    EXPECT_EQ(s.last_project_id, "");

    s = load_from(R"({"show_status_bar": null, "log_level": 10, "last_project_id": null})");
    EXPECT_TRUE(s.show_status_bar);
    EXPECT_EQ(s.log_level, "INFO");
    EXPECT_EQ(s.last_project_id, std::nullopt);
    EXPECT_EQ(load_from(R"({"last_project_id": 7})").last_project_id, std::nullopt);
}

TEST_F(Settings, SaveWritesTheSevenKeysInOrderAndRoundTrips) {
    AppSettings loaded = load_from(
        "{\"zzz\": 1, \"last_project_id\": \"ab12cd34\", \"window_size\": [1280, 800],\n"
        " \"theme_mode\": \"dark\", \"log_level\": \"D\xC3\xA9"
        "BUG\", \"extra\": [1],\n"
        " \"confirm_on_delete\": false}");
    EXPECT_EQ(loaded.last_project_id, "ab12cd34");
    EXPECT_EQ(loaded.window_size, (std::pair<int, int>{1280, 800}));
    loaded.save();
    EXPECT_EQ(TempHome::read(file()),
              "{\r\n"
              "  \"theme_mode\": \"dark\",\r\n"
              "  \"window_size\": [\r\n"
              "    1280,\r\n"
              "    800\r\n"
              "  ],\r\n"
              "  \"show_status_bar\": true,\r\n"
              "  \"confirm_on_delete\": false,\r\n"
              "  \"auto_check_update\": true,\r\n"
              "  \"log_level\": \"D\xC3\xA9"
              "BUG\",\r\n"
              "  \"last_project_id\": \"ab12cd34\"\r\n"
              "}");
    const AppSettings again = AppSettings::load();
    EXPECT_EQ(again.theme_mode, loaded.theme_mode);
    EXPECT_EQ(again.window_size, loaded.window_size);
    EXPECT_EQ(again.confirm_on_delete, loaded.confirm_on_delete);
    EXPECT_EQ(again.log_level, loaded.log_level);
    EXPECT_EQ(again.last_project_id, loaded.last_project_id);
}

TEST_F(Settings, AFileWhereTheWorkingFolderMustBeFailsSilently) {
    // A plain file takes the folder's name, so the folder can't be created. Asking for the path
    // reports that by throwing, whereas load and save below absorb it.
    TempHome::write(home.path() / "Documents" / "Tralvo", "not a folder");
    AppSettings settings;
    EXPECT_THROW(settings.settings_file(), fs::filesystem_error);
    expect_defaults(AppSettings::load(), "blocked folder");
    settings.set_theme_mode("dark");
    EXPECT_NO_THROW(settings.save());
    EXPECT_EQ(TempHome::read(home.path() / "Documents" / "Tralvo"), "not a folder");
}

TEST_F(Settings, AFolderWhereTheFileMustBeFailsSilently) {
    // Creates a directory named settings.json, so the path itself resolves and only opening it as
    // a file fails.
    fs::create_directories(file());
    expect_defaults(AppSettings::load(), "folder as file");
    EXPECT_NO_THROW(AppSettings({.theme_mode = "dark"}).save());
    EXPECT_TRUE(fs::is_directory(file()));
}

}  // namespace
}  // namespace tralvo::config

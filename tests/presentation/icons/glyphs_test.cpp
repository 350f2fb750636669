// Choosing the icon font and looking up glyphs, with injected font lists.

#include "tralvo/presentation/icons/glyphs.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/text/utf8.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "support/gui/gui_test.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

using Glyphs = gui::GuiTest;

// Replaces the list of installed font families through IconFontFamiliesOverride and checks what
// icon_font and glyph then answer. The first completed probe is remembered, so a test that needs
// another font list makes a new override, which opens the choice again. The log line below is the
// second thing observed: it is expected once when no font is found and not at all when one is. The
// last test needs no window and compares the glyph table itself.
constexpr const char* kNoFontLine = "Font ikon Windows tidak ditemukan; ikon UI dinonaktifkan.";

// Text, logger and level must all match, so the right words at another level or from another
// logger are not counted.
std::size_t lines_with(const utils::LogCapture& log, std::string_view text) {
    std::size_t n = 0;
    for (const auto& line : log.lines()) {
        if (line.message == text && line.logger == "tralvo.presentation.icons" &&
            line.level == utils::LogLevel::info) {
            ++n;
        }
    }
    return n;
}

TEST_F(Glyphs, TheFirstInstalledFontOfTheProbeOrderIsChosen) {
    struct Case {
        const char* name;
        std::vector<std::string> families;
        std::optional<std::string> font;
        const char* save;  // glyph("save")
    };
    // The first list names MDL2 before Fluent and still expects Fluent: the probe order decides,
    // not the order of the list. Names must match in case. DejaVu Sans gets an ordinary character,
    // U+21A7, where the Segoe fonts use the private code point U+E74E.
    const std::vector<Case> cases{
        {"both Windows fonts",
         {"Arial", "Segoe MDL2 Assets", "Segoe Fluent Icons", "DejaVu Sans"},
         "Segoe Fluent Icons",
         "\uE74E"},
        {"MDL2 only", {"Segoe MDL2 Assets", "DejaVu Sans"}, "Segoe MDL2 Assets", "\uE74E"},
        {"case variants only",
         {"segoe fluent icons", "SEGOE MDL2 ASSETS", "dejavu sans"},
         std::nullopt,
         ""},
        {"stand-in only", {"DejaVu Sans Mono", "DejaVu Sans"}, "DejaVu Sans", "\u21A7"},
        {"none", {}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // A new capture for each case, opened before the probe, so the count at the end belongs to
        // this case alone.
        utils::LogCapture log;
        IconFontFamiliesOverride fonts([&c](const std::string&) { return c.families; });
        EXPECT_EQ(icon_font("."), c.font) << c.name;
        EXPECT_EQ(glyph("save", "."), c.save) << c.name;
        // glyph has asked for the font again by now, so a count of 1 also shows that the second
        // request logs nothing.
        EXPECT_EQ(lines_with(log, kNoFontLine), c.font ? 0u : 1u) << c.name;
    }
}

TEST_F(Glyphs, TheFirstProbeDecidesForTheRestOfTheProcess) {
    utils::LogCapture log;
    int asked = 0;
    IconFontFamiliesOverride fonts([&asked](const std::string&) {
        ++asked;
        return std::vector<std::string>{};
    });
    EXPECT_EQ(icon_font("."), std::nullopt);
    // Even a window path that does not exist gets the remembered answer, since no new probe is
    // made; asked stays at 1.
    EXPECT_EQ(icon_font(".no.such.window"), std::nullopt);
    EXPECT_EQ(glyph("new", "."), "");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(lines_with(log, kNoFontLine), 1u);
}

TEST_F(Glyphs, ATkErrorCountsAsNoFontAndOtherErrorsLeaveTheChoiceOpen) {
    {
        utils::LogCapture log;
        // A TclError is taken as an empty font list: no font, and the usual line in the log.
        IconFontFamiliesOverride fonts(
            [](const std::string&) -> std::vector<std::string> { throw tk::TclError("no fonts"); });
        EXPECT_EQ(icon_font("."), std::nullopt);
        EXPECT_EQ(lines_with(log, kNoFontLine), 1u);
    }
    utils::LogCapture log;
    int asked = 0;
    IconFontFamiliesOverride fonts([&asked](const std::string&) -> std::vector<std::string> {
        // Only the first probe throws. The error passes through icon_font and nothing is
        // remembered, so the next call probes again, finds MDL2 and logs no missing font.
        if (++asked == 1) throw std::runtime_error("not a Tk error");
        return {"Segoe MDL2 Assets"};
    });
    EXPECT_THROW((void)icon_font("."), std::runtime_error);
    EXPECT_EQ(icon_font("."), "Segoe MDL2 Assets");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(lines_with(log, kNoFontLine), 0u);
}

TEST_F(Glyphs, TkListsTheFontsOfTheWidgetsDisplay) {
    IconFontFamiliesOverride fonts(nullptr);   // Tk's own list, probed afresh
    EXPECT_EQ(icon_font("."), "DejaVu Sans");  // fonts-dejavu-core, no Segoe fonts here
    // This is the character used with DejaVu Sans, not the U+E708 that the table holds for "moon".
    EXPECT_EQ(glyph("moon", "."), "\u263E");
}

TEST_F(Glyphs, NamesShareCodePointsAndUnknownNamesGiveNothing) {
    IconFontFamiliesOverride fonts(
        [](const std::string&) { return std::vector<std::string>{"Segoe Fluent Icons"}; });
    EXPECT_EQ(glyph("new", "."), "\uE710");
    EXPECT_EQ(glyph("add", "."), "\uE710");
    EXPECT_EQ(glyph("question", "."), "\uE897");
    EXPECT_EQ(glyph("help", "."), "\uE897");
    EXPECT_EQ(glyph("info", "."), glyph("about", "."));
    // The lookup is case-sensitive: "save" is a known name, "Save" is not, and it gives an empty
    // string like any unknown name.
    EXPECT_EQ(glyph("Save", "."), "");
    EXPECT_EQ(glyph("nothing", "."), "");
}

TEST(GlyphTable, HoldsTheThirtyThreeNamesAndCodePointsInOrder) {
    const std::vector<std::pair<const char*, char32_t>> expected{
        {"new", 0xE710},    {"open", 0xE838},     {"save", 0xE74E},      {"add", 0xE710},
        {"edit", 0xE70F},   {"delete", 0xE74D},   {"export", 0xE896},    {"import", 0xE8B5},
        {"report", 0xE8A5}, {"search", 0xE721},   {"dashboard", 0xE80F}, {"list", 0xE8FD},
        {"people", 0xE716}, {"star", 0xE734},     {"compare", 0xE8A9},   {"matrix", 0xE80A},
        {"chart", 0xE9D2},  {"theme", 0xE706},    {"moon", 0xE708},      {"settings", 0xE713},
        {"help", 0xE897},   {"about", 0xE946},    {"info", 0xE946},      {"warning", 0xE7BA},
        {"error", 0xEA39},  {"question", 0xE897}, {"success", 0xE73E},   {"heart", 0xEB51},
        {"update", 0xE72C}, {"close", 0xE8BB},    {"chevron", 0xE76C},   {"up", 0xE70E},
        {"down", 0xE70D},
    };
    // The loop indexes both lists, so a differing length has to stop the test here.
    ASSERT_EQ(GLYPHS.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(GLYPHS[i].name, expected[i].first);
        // The table stores UTF-8 text, so the code point is encoded before comparing: U+E710
        // becomes the three bytes EE 9C 90.
        EXPECT_EQ(GLYPHS[i].glyph, text::encode_utf8(std::u32string(1, expected[i].second)))
            << expected[i].first;
    }
}

}  // namespace
}  // namespace tralvo::presentation

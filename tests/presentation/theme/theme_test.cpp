// The palettes, the button kinds and Theme.apply on a real Tk.

#include "tralvo/presentation/theme.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"

#include "style_recorder.hpp"
#include "support/gui/gui_test.hpp"

namespace tralvo::presentation {
namespace {

using ThemeTest = gui_test::GuiTest;

std::string root_background() {
    return tk::call(".", "cget", "-bg").str();
}

std::string font_text(int size, std::string weight = {}) {
    return tk::Obj(tk::Font{FONT_UI, size, std::move(weight)}).str();
}

TEST(Palettes, HoldTheTwentySixColoursOfEachModeInOrder) {
    struct Row {
        const char* key;
        const char* light;
        const char* dark;
    };
    const std::vector<Row> rows{
        {"bg", "#f5f5fa", "#160d28"},
        {"surface", "#ffffff", "#1f1435"},
        {"surface_alt", "#f0f0f5", "#2a1c45"},
        {"surface_hover", "#e8e8ee", "#352457"},
        {"surface_pressed", "#dddde6", "#3f2c66"},
        {"text", "#1a1a2e", "#f4efff"},
        {"muted", "#6c6c8a", "#9d8ec4"},
        {"border", "#d1d1d9", "#3a2b5e"},
        {"shadow", "#000000", "#000000"},
        {"primary", "#86198f", "#a855f7"},
        {"primary_active", "#701a75", "#9333ea"},
        {"primary_soft", "#f3d9f7", "#3b1d6e"},
        {"sidebar_bg", "#1a1a2e", "#0f0820"},
        {"sidebar_fg", "#a8a8b8", "#9d8ec4"},
        {"sidebar_hover", "#2a2a3e", "#1a1030"},
        {"sidebar_active_bg", "#86198f", "#4c1d95"},
        {"sidebar_active_fg", "#ffffff", "#ffffff"},
        {"sidebar_accent", "#a21caf", "#c084fc"},
        {"toolbar_bg", "#ffffff", "#1a0f2e"},
        {"status_bg", "#ebebf5", "#120a22"},
        {"danger", "#dc2626", "#f43f5e"},
        {"danger_active", "#b91c1c", "#fb7185"},
        {"success", "#059669", "#34d399"},
        {"warning", "#d97706", "#fbbf24"},
        {"grid_line", "#d1d1d9", "#3a2b5e"},
        {"selection", "#f3d9f7", "#3b1d6e"},
    };
    std::vector<std::string> modes;
    for (const auto& [mode, palette] : PALETTES)
        modes.push_back(mode);
    EXPECT_EQ(modes, (std::vector<std::string>{"light", "dark"}));

    const Palette& light = *PALETTES.find("light");
    const Palette& dark = *PALETTES.find("dark");
    ASSERT_EQ(light.size(), rows.size());
    ASSERT_EQ(dark.size(), rows.size());
    auto l = light.begin();
    auto d = dark.begin();
    for (const Row& row : rows) {
        EXPECT_EQ(l->first, row.key);
        EXPECT_EQ(l->second, row.light) << row.key;
        EXPECT_EQ(d->first, row.key);
        EXPECT_EQ(d->second, row.dark) << row.key;
        ++l;
        ++d;
    }
    EXPECT_THROW((void)light.at("Bg"), std::out_of_range);
}

TEST(ButtonColors, GiveEachKindItsFourColours) {
    const Palette& light = *PALETTES.find("light");
    const Palette& dark = *PALETTES.find("dark");
    struct Case {
        const Palette& palette;
        const char* kind;
        ButtonColors expected;
    };
    const std::vector<Case> cases{
        {dark, "primary", {"#a855f7", "#ffffff", "#9333ea", "#ffffff"}},
        {light, "primary", {"#86198f", "#ffffff", "#701a75", "#ffffff"}},
        {light, "danger", {"#dc2626", "#ffffff", "#b91c1c", "#ffffff"}},
        {dark, "ghost", {"#1a0f2e", "#f4efff", "#352457", "#f4efff"}},
        {light, "nav", {"#1a1a2e", "#a8a8b8", "#2a2a3e", "#ffffff"}},
        {light, "default", {"#f0f0f5", "#1a1a2e", "#e8e8ee", "#1a1a2e"}},
        {light, "", {"#f0f0f5", "#1a1a2e", "#e8e8ee", "#1a1a2e"}},
        {light, "Primary", {"#f0f0f5", "#1a1a2e", "#e8e8ee", "#1a1a2e"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(button_colors(c.palette, c.kind), c.expected) << c.kind;

    const Palette without_danger{{"primary", "#000000"}};
    EXPECT_THROW((void)button_colors(without_danger, "danger"), std::out_of_range);
}

TEST_F(ThemeTest, AFreshThemeStartsLightAndMakesNoTkCall) {
    const std::string before = root_background();
    StyleRecorder recorder;
    const Theme theme(".");
    EXPECT_EQ(theme.mode(), "light");
    EXPECT_EQ(&theme.colors(), PALETTES.find("light"));
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(root_background(), before);
}

TEST_F(ThemeTest, ApplyDarkSetsTheRootAndEveryStyle) {
    Theme theme(".");
    const Palette& returned = theme.apply("dark");
    const Palette& d = *PALETTES.find("dark");
    EXPECT_EQ(&returned, &d);
    EXPECT_EQ(&theme.colors(), &d);
    EXPECT_EQ(theme.mode(), "dark");
    EXPECT_EQ(root_background(), "#160d28");
    EXPECT_EQ(theme.style().theme_in_use(), "clam");

    struct ReadBack {
        const char* style;
        const char* option;
        std::string value;
    };
    const std::vector<ReadBack> configured{
        {".", "background", d.at("bg")},
        {".", "foreground", d.at("text")},
        {".", "font", font_text(10)},
        {"TFrame", "background", d.at("bg")},
        {"Surface.TFrame", "background", d.at("surface")},
        {"Toolbar.TFrame", "background", d.at("toolbar_bg")},
        {"Sidebar.TFrame", "background", d.at("sidebar_bg")},
        {"StatusBar.TFrame", "background", d.at("status_bg")},
        {"TLabel", "background", d.at("bg")},
        {"TLabel", "foreground", d.at("text")},
        {"Surface.TLabel", "background", d.at("surface")},
        {"Surface.TLabel", "foreground", d.at("text")},
        {"Title.TLabel", "background", d.at("bg")},
        {"Title.TLabel", "foreground", d.at("text")},
        {"Title.TLabel", "font", font_text(14, "bold")},
        {"Subtitle.TLabel", "background", d.at("bg")},
        {"Subtitle.TLabel", "foreground", d.at("muted")},
        {"Subtitle.TLabel", "font", font_text(10)},
        {"Muted.TLabel", "background", d.at("bg")},
        {"Muted.TLabel", "foreground", d.at("muted")},
        {"Card.TLabel", "background", d.at("surface")},
        {"Card.TLabel", "foreground", d.at("text")},
        {"CardMuted.TLabel", "background", d.at("surface")},
        {"CardMuted.TLabel", "foreground", d.at("muted")},
        {"Status.TLabel", "background", d.at("status_bg")},
        {"Status.TLabel", "foreground", d.at("muted")},
        {"Status.TLabel", "font", font_text(9)},
        {"TLabelframe", "background", d.at("bg")},
        {"TLabelframe", "bordercolor", d.at("border")},
        {"TLabelframe", "relief", "solid"},
        {"TLabelframe", "borderwidth", "1"},
        {"TLabelframe.Label", "background", d.at("bg")},
        {"TLabelframe.Label", "foreground", d.at("text")},
        {"TLabelframe.Label", "font", font_text(10, "bold")},
        {"TSeparator", "background", d.at("border")},
        {"Treeview", "background", d.at("surface")},
        {"Treeview", "fieldbackground", d.at("surface")},
        {"Treeview", "foreground", d.at("text")},
        {"Treeview", "bordercolor", d.at("border")},
        {"Treeview", "rowheight", "34"},
        {"Treeview.Heading", "background", d.at("surface_alt")},
        {"Treeview.Heading", "foreground", d.at("muted")},
        {"Treeview.Heading", "relief", "flat"},
        {"Treeview.Heading", "font", font_text(9, "bold")},
        {"Treeview.Heading", "padding", "10 9"},
        {"TEntry", "fieldbackground", d.at("surface")},
        {"TEntry", "foreground", d.at("text")},
        {"TEntry", "bordercolor", d.at("border")},
        {"TEntry", "insertcolor", d.at("text")},
        {"TEntry", "padding", "8 5"},
        {"TCombobox", "fieldbackground", d.at("surface")},
        {"TCombobox", "foreground", d.at("text")},
        {"TCombobox", "padding", "6"},
        {"TCheckbutton", "background", d.at("bg")},
        {"TCheckbutton", "foreground", d.at("text")},
        {"TRadiobutton", "background", d.at("bg")},
        {"TRadiobutton", "foreground", d.at("text")},
        {"TNotebook", "background", d.at("bg")},
        {"TNotebook", "bordercolor", d.at("border")},
        {"TNotebook", "tabmargins", "2 6 2 0"},
        {"TNotebook.Tab", "background", d.at("surface_alt")},
        {"TNotebook.Tab", "foreground", d.at("muted")},
        {"TNotebook.Tab", "padding", "16 8"},
        {"TNotebook.Tab", "font", font_text(9, "bold")},
        {"TScrollbar", "background", d.at("surface_alt")},
        {"TScrollbar", "troughcolor", d.at("bg")},
        {"TScrollbar", "bordercolor", d.at("bg")},
        {"TScrollbar", "arrowcolor", d.at("muted")},
        {"TPanedwindow", "background", d.at("bg")},
    };
    for (const ReadBack& r : configured) {
        const std::string seen =
            tk::call("ttk::style", "configure", r.style, std::string("-") + r.option).str();
        EXPECT_EQ(seen, r.value) << r.style << " -" << r.option;
    }

    const std::vector<ReadBack> mapped{
        {"Treeview", "background", "selected " + d.at("selection")},
        {"Treeview", "foreground", "selected " + d.at("text")},
        {"Treeview.Heading", "background", "active " + d.at("surface_hover")},
        {"TEntry", "bordercolor", "focus " + d.at("primary")},
        {"TCombobox", "fieldbackground", "readonly " + d.at("surface")},
        {"TNotebook.Tab", "background", "selected " + d.at("surface")},
        {"TNotebook.Tab", "foreground", "selected " + d.at("primary")},
    };
    for (const ReadBack& r : mapped) {
        const std::vector<std::string> pairs = theme.style().map_of(r.style, r.option);
        std::string seen;
        for (const std::string& word : pairs)
            seen += (seen.empty() ? "" : " ") + word;
        EXPECT_EQ(seen, r.value) << r.style << " -" << r.option;
    }
}

TEST_F(ThemeTest, ApplyMakesThirtyTwoStyleCallsInOrderAfterChoosingClam) {
    Theme theme(".");
    StyleRecorder recorder;
    theme.apply("light");
    std::vector<std::string> seen;
    for (const std::vector<std::string>& call : recorder.calls())
        seen.push_back(call.at(0) + " " + call.at(1) +
                       (call.at(0) == "theme" ? " " + call.at(2) : ""));
    const std::vector<std::string> expected{
        "theme use clam",
        "configure .",
        "configure TFrame",
        "configure Surface.TFrame",
        "configure Toolbar.TFrame",
        "configure Sidebar.TFrame",
        "configure StatusBar.TFrame",
        "configure TLabel",
        "configure Surface.TLabel",
        "configure Title.TLabel",
        "configure Subtitle.TLabel",
        "configure Muted.TLabel",
        "configure Card.TLabel",
        "configure CardMuted.TLabel",
        "configure Status.TLabel",
        "configure TLabelframe",
        "configure TLabelframe.Label",
        "configure TSeparator",
        "configure Treeview",
        "configure Treeview.Heading",
        "map Treeview",
        "map Treeview.Heading",
        "configure TEntry",
        "map TEntry",
        "configure TCombobox",
        "map TCombobox",
        "configure TCheckbutton",
        "configure TRadiobutton",
        "configure TNotebook",
        "configure TNotebook.Tab",
        "map TNotebook.Tab",
        "configure TScrollbar",
        "configure TPanedwindow",
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(ThemeTest, AnUnknownModeGivesTheLightPalette) {
    Theme theme(".");
    theme.apply("dark");
    for (const char* mode : {"sepia", "Dark", ""}) {
        theme.apply("dark");
        const Palette& returned = theme.apply(mode);
        EXPECT_EQ(theme.mode(), "light") << mode;
        EXPECT_EQ(&returned, PALETTES.find("light")) << mode;
        EXPECT_EQ(root_background(), "#f5f5fa") << mode;
    }
}

TEST_F(ThemeTest, ToggleSwitchesBetweenTheTwoModes) {
    Theme theme(".");
    EXPECT_EQ(theme.toggle(), "dark");
    EXPECT_EQ(theme.mode(), "dark");
    EXPECT_EQ(root_background(), "#160d28");
    EXPECT_EQ(theme.toggle(), "light");
    EXPECT_EQ(theme.mode(), "light");
}

TEST_F(ThemeTest, ARefusedClamLeavesTheThemeAndAppliesTheStyles) {
    Theme theme(".");
    theme.style().theme_use("default");
    {
        StyleRecorder recorder("theme", "use");
        theme.apply("dark");
    }
    EXPECT_EQ(theme.style().theme_in_use(), "default");
    EXPECT_EQ(theme.style().lookup("TPanedwindow", "background"), "#160d28");
    EXPECT_EQ(root_background(), "#160d28");
}

TEST_F(ThemeTest, AFailingStyleCallReachesTheCallerWithTheNewModeActive) {
    Theme theme(".");
    theme.apply("light");
    {
        StyleRecorder recorder("configure", "Treeview");
        EXPECT_THROW(theme.apply("dark"), tk::TclError);
    }
    EXPECT_EQ(theme.mode(), "dark");
    EXPECT_EQ(&theme.colors(), PALETTES.find("dark"));
    EXPECT_EQ(theme.style().lookup("TSeparator", "background"), "#3a2b5e");
    EXPECT_EQ(theme.style().lookup("Treeview.Heading", "background"), "#f0f0f5");
}

}  // namespace
}  // namespace tralvo::presentation

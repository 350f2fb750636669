// The palettes, the button kinds and Theme.apply on a real Tk.

#include "tralvo/presentation/theme.hpp"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"

#include "style_recorder.hpp"
#include "support/gui/gui_test.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

using ThemeTest = gui::GuiTest;

// Asks the root widget itself through Tk, so a test sees what is on the window and not what Theme
// remembers.
std::string root_background() {
    return tk::call(".", "cget", "-bg").str();
}

// Sends the font through the same conversion that call() arguments get, so it can be compared as
// text with a value read back from a style. An empty weight gives a list of two words, family and
// size; "bold" adds a third.
std::string font_text(int size, std::string weight = {}) {
    return tk::Obj(tk::Font{FONT_UI, size, std::move(weight)}).str();
}

// The colours are spelled out here because the style tests below take many of their expected
// values from palette() and would follow a changed colour without failing.
TEST(Palettes, HoldTheThirtyThreeColoursOfEachMode) {
    struct Row {
        const char* key;
        // A pointer to member: one row reads the same colour from either palette, as
        // `light.*row.color` and `dark.*row.color`.
        std::string Palette::*color;
        const char* light;
        const char* dark;
    };
    const std::vector<Row> rows{
        {"bg", &Palette::bg, "#f5f5fa", "#160d28"},
        {"surface", &Palette::surface, "#ffffff", "#1f1435"},
        {"surface_alt", &Palette::surface_alt, "#f0f0f5", "#2a1c45"},
        {"surface_hover", &Palette::surface_hover, "#e8e8ee", "#352457"},
        {"surface_pressed", &Palette::surface_pressed, "#dddde6", "#3f2c66"},
        {"text", &Palette::text, "#1a1a2e", "#f4efff"},
        {"muted", &Palette::muted, "#6c6c8a", "#9d8ec4"},
        {"border", &Palette::border, "#d1d1d9", "#3a2b5e"},
        {"shadow", &Palette::shadow, "#000000", "#000000"},
        {"primary", &Palette::primary, "#86198f", "#a855f7"},
        {"primary_active", &Palette::primary_active, "#701a75", "#9333ea"},
        {"primary_soft", &Palette::primary_soft, "#f3d9f7", "#3b1d6e"},
        {"sidebar_bg", &Palette::sidebar_bg, "#1a1a2e", "#0f0820"},
        {"sidebar_fg", &Palette::sidebar_fg, "#a8a8b8", "#9d8ec4"},
        {"sidebar_hover", &Palette::sidebar_hover, "#2a2a3e", "#1a1030"},
        {"sidebar_active_bg", &Palette::sidebar_active_bg, "#86198f", "#4c1d95"},
        {"sidebar_active_fg", &Palette::sidebar_active_fg, "#ffffff", "#ffffff"},
        {"sidebar_accent", &Palette::sidebar_accent, "#a21caf", "#c084fc"},
        {"toolbar_bg", &Palette::toolbar_bg, "#ffffff", "#1a0f2e"},
        {"status_bg", &Palette::status_bg, "#ebebf5", "#120a22"},
        {"danger", &Palette::danger, "#dc2626", "#f43f5e"},
        {"danger_active", &Palette::danger_active, "#b91c1c", "#fb7185"},
        {"success", &Palette::success, "#059669", "#34d399"},
        {"warning", &Palette::warning, "#d97706", "#fbbf24"},
        {"grid_line", &Palette::grid_line, "#d1d1d9", "#3a2b5e"},
        {"selection", &Palette::selection, "#f3d9f7", "#3b1d6e"},
        {"accent_sky", &Palette::accent_sky, "#0ea5e9", "#0ea5e9"},
        {"accent_green", &Palette::accent_green, "#10b981", "#10b981"},
        {"accent_amber", &Palette::accent_amber, "#f59e0b", "#f59e0b"},
        {"cell_so", &Palette::cell_so, "#10b981", "#10b981"},
        {"cell_wo", &Palette::cell_wo, "#3b82f6", "#3b82f6"},
        {"cell_st", &Palette::cell_st, "#f59e0b", "#f59e0b"},
        {"cell_wt", &Palette::cell_wt, "#86198f", "#86198f"},
    };
    // The table names every member: a colour added to Palette must be added here.
    static_assert(sizeof(Palette) == 33 * sizeof(std::string));
    // The assertion above measures only the struct; this ties the table's length to the same
    // number. A 34th string in Palette stops the build, and a dropped row fails here.
    EXPECT_EQ(rows.size(), 33u);

    const Palette& light = palette(ThemeMode::Light);
    const Palette& dark = palette(ThemeMode::Dark);
    for (const Row& row : rows) {
        EXPECT_EQ(light.*row.color, row.light) << row.key;
        EXPECT_EQ(dark.*row.color, row.dark) << row.key;
    }
    // Compares addresses, not contents. The Theme tests tell which palette is active by
    // `&theme.colors()`, which works only while palette() returns the same object for a mode on
    // each call.
    EXPECT_EQ(&palette(ThemeMode::Light), &light) << "one object per mode";
}

TEST(ThemeModes, CodesAndTheirReadingBack) {
    EXPECT_EQ(THEME_MODES, (std::array{ThemeMode::Light, ThemeMode::Dark}));
    EXPECT_EQ(code(ThemeMode::Light), "light");
    EXPECT_EQ(code(ThemeMode::Dark), "dark");
    // A code must lead back to its own mode, since a stored code is how a mode is read in again.
    for (const ThemeMode mode : THEME_MODES)
        EXPECT_EQ(theme_mode(code(mode)), mode);
    // What is not exactly a known code falls back to Light without an error. The match respects
    // case ("Dark") and does not trim (" dark"), and empty text counts as unknown.
    for (const char* other : {"sepia", "Dark", "", " dark"})
        EXPECT_EQ(theme_mode(other), ThemeMode::Light) << other;
}

TEST(ButtonColors, GiveEachKindItsFourColours) {
    const Palette& light = palette(ThemeMode::Light);
    const Palette& dark = palette(ThemeMode::Dark);
    struct Case {
        // Held by reference, so a Case must not outlive its palette; here both are the objects
        // that palette() returns.
        const Palette& palette;
        ButtonKind kind;
        ButtonColors expected;
    };
    // The four strings follow the field order of ButtonColors and can be traced to the palette
    // table. Dark Ghost, for example, equals toolbar_bg, text, surface_hover and text again in the
    // dark column, and light Danger starts with danger and has danger_active third.
    const std::vector<Case> cases{
        {dark, ButtonKind::Primary, {"#a855f7", "#ffffff", "#9333ea", "#ffffff"}},
        {light, ButtonKind::Primary, {"#86198f", "#ffffff", "#701a75", "#ffffff"}},
        {light, ButtonKind::Danger, {"#dc2626", "#ffffff", "#b91c1c", "#ffffff"}},
        {dark, ButtonKind::Ghost, {"#1a0f2e", "#f4efff", "#352457", "#f4efff"}},
        {light, ButtonKind::Nav, {"#1a1a2e", "#a8a8b8", "#2a2a3e", "#ffffff"}},
        {light, ButtonKind::Default, {"#f0f0f5", "#1a1a2e", "#e8e8ee", "#1a1a2e"}},
    };
    // A failure prints the kind's numeric value, not the row's position: the two Primary rows,
    // dark and light, print the same number.
    for (const Case& c : cases)
        EXPECT_EQ(button_colors(c.palette, c.kind), c.expected) << static_cast<int>(c.kind);
}

TEST_F(ThemeTest, AFreshThemeStartsLightAndMakesNoTkCall) {
    const std::string before = root_background();
    // Has to stand before the Theme is built, or a style call made by the constructor would go
    // unrecorded. It sees only ttk::style, so the root's background is compared separately, with
    // the value taken before.
    StyleRecorder recorder;
    const Theme theme(".");
    EXPECT_EQ(theme.mode(), ThemeMode::Light);
    EXPECT_EQ(&theme.colors(), &palette(ThemeMode::Light));
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(root_background(), before);
}

TEST_F(ThemeTest, ApplyDarkSetsTheRootAndEveryStyle) {
    Theme theme(".");
    const Palette& returned = theme.apply(ThemeMode::Dark);
    const Palette& d = palette(ThemeMode::Dark);
    // Checked by address: apply() hands out the shared palette object, the same one that colors()
    // gives afterwards.
    EXPECT_EQ(&returned, &d);
    EXPECT_EQ(&theme.colors(), &d);
    EXPECT_EQ(theme.mode(), ThemeMode::Dark);
    EXPECT_EQ(root_background(), "#160d28");
    EXPECT_EQ(theme.style().theme_in_use(), "clam");

    struct ReadBack {
        const char* style;
        const char* option;
        std::string value;
    };
    // The values each style must hold itself. Sizes, paddings and reliefs are compared as Tcl
    // text, so a padding of two numbers is the list "10 9" and a row height is "34".
    const std::vector<ReadBack> configured{
        {".", "background", d.bg},
        {".", "foreground", d.text},
        {".", "font", font_text(10)},
        {"TFrame", "background", d.bg},
        {"Surface.TFrame", "background", d.surface},
        {"Toolbar.TFrame", "background", d.toolbar_bg},
        {"Sidebar.TFrame", "background", d.sidebar_bg},
        {"StatusBar.TFrame", "background", d.status_bg},
        {"TLabel", "background", d.bg},
        {"TLabel", "foreground", d.text},
        {"Surface.TLabel", "background", d.surface},
        {"Surface.TLabel", "foreground", d.text},
        {"Title.TLabel", "background", d.bg},
        {"Title.TLabel", "foreground", d.text},
        {"Title.TLabel", "font", font_text(14, "bold")},
        {"Subtitle.TLabel", "background", d.bg},
        {"Subtitle.TLabel", "foreground", d.muted},
        {"Subtitle.TLabel", "font", font_text(10)},
        {"Muted.TLabel", "background", d.bg},
        {"Muted.TLabel", "foreground", d.muted},
        {"Card.TLabel", "background", d.surface},
        {"Card.TLabel", "foreground", d.text},
        {"CardMuted.TLabel", "background", d.surface},
        {"CardMuted.TLabel", "foreground", d.muted},
        {"Status.TLabel", "background", d.status_bg},
        {"Status.TLabel", "foreground", d.muted},
        {"Status.TLabel", "font", font_text(9)},
        {"TLabelframe", "background", d.bg},
        {"TLabelframe", "bordercolor", d.border},
        {"TLabelframe", "relief", "solid"},
        {"TLabelframe", "borderwidth", "1"},
        {"TLabelframe.Label", "background", d.bg},
        {"TLabelframe.Label", "foreground", d.text},
        {"TLabelframe.Label", "font", font_text(10, "bold")},
        {"TSeparator", "background", d.border},
        {"Treeview", "background", d.surface},
        {"Treeview", "fieldbackground", d.surface},
        {"Treeview", "foreground", d.text},
        {"Treeview", "bordercolor", d.border},
        {"Treeview", "rowheight", "34"},
        {"Treeview.Heading", "background", d.surface_alt},
        {"Treeview.Heading", "foreground", d.muted},
        {"Treeview.Heading", "relief", "flat"},
        {"Treeview.Heading", "font", font_text(9, "bold")},
        {"Treeview.Heading", "padding", "10 9"},
        {"TEntry", "fieldbackground", d.surface},
        {"TEntry", "foreground", d.text},
        {"TEntry", "bordercolor", d.border},
        {"TEntry", "insertcolor", d.text},
        {"TEntry", "padding", "8 5"},
        {"TCombobox", "fieldbackground", d.surface},
        {"TCombobox", "foreground", d.text},
        {"TCombobox", "padding", "6"},
        {"TCombobox", "arrowcolor", d.muted},
        {"TCheckbutton", "background", d.bg},
        {"TCheckbutton", "foreground", d.text},
        {"TRadiobutton", "background", d.bg},
        {"TRadiobutton", "foreground", d.text},
        {"TNotebook", "background", d.bg},
        {"TNotebook", "bordercolor", d.border},
        {"TNotebook", "tabmargins", "2 6 2 0"},
        {"TNotebook.Tab", "background", d.surface_alt},
        {"TNotebook.Tab", "foreground", d.muted},
        {"TNotebook.Tab", "padding", "16 8"},
        {"TNotebook.Tab", "font", font_text(9, "bold")},
        {"TScrollbar", "background", d.surface_alt},
        {"TScrollbar", "troughcolor", d.bg},
        {"TScrollbar", "bordercolor", d.bg},
        {"TScrollbar", "arrowcolor", d.muted},
        {"TPanedwindow", "background", d.bg},
    };
    for (const ReadBack& r : configured) {
        // `configure` with an option and no value returns what is stored on that very style. It
        // does not fall back to a parent style or to ".", so an option that a style merely
        // inherits would read back empty, though widgets draw with it. `lookup` would hide that
        // difference.
        const std::string seen =
            tk::call("ttk::style", "configure", r.style, std::string("-") + r.option).str();
        EXPECT_EQ(seen, r.value) << r.style << " -" << r.option;
    }

    // State maps, written as state and value in turn. Ttk takes the first entry whose state
    // matches, so the order is part of the expectation: for TScrollbar, "disabled" has to stand
    // before "active".
    const std::vector<ReadBack> mapped{
        {"Treeview", "background", "selected " + d.selection},
        {"Treeview", "foreground", "selected " + d.text},
        {"Treeview.Heading", "background", "active " + d.surface_hover},
        {"TEntry", "bordercolor", "focus " + d.primary},
        {"TCombobox", "fieldbackground", "readonly " + d.surface},
        {"TNotebook.Tab", "background", "selected " + d.surface},
        {"TNotebook.Tab", "foreground", "selected " + d.primary},
        {"TScrollbar", "background",
         "disabled " + d.surface_pressed + " active " + d.surface_hover},
    };
    for (const ReadBack& r : mapped) {
        // map_of gives a flat list of words, joined here with single spaces. In dark mode the four
        // words for TScrollbar become "disabled #3f2c66 active #352457".
        const std::vector<std::string> pairs = theme.style().map_of(r.style, r.option);
        std::string seen;
        for (const std::string& word : pairs)
            seen += (seen.empty() ? "" : " ") + word;
        EXPECT_EQ(seen, r.value) << r.style << " -" << r.option;
    }
}

TEST_F(ThemeTest, ApplyMakesThirtyThreeStyleCallsInOrderAfterChoosingClam) {
    Theme theme(".");
    // Starts after the Theme is built and before apply(), so the list holds the calls of this one
    // apply() and nothing else.
    StyleRecorder recorder;
    theme.apply(ThemeMode::Light);
    std::vector<std::string> seen;
    // Keeps the verb and the style name, so the test pins the order of the calls and not their
    // options. A "theme" call keeps its third word too, because the second is only "use". at()
    // makes a call with too few words fail the test instead of reading past its end.
    for (const std::vector<std::string>& call : recorder.calls())
        seen.push_back(call.at(0) + " " + call.at(1) +
                       (call.at(0) == "theme" ? " " + call.at(2) : ""));
    // Clam has to come first: Ttk stores style settings in the theme in use, so anything
    // configured before the switch would stay behind in the old theme. The 33 calls after it also
    // fix which styles are already set when one fails; the last test here depends on TSeparator,
    // Treeview and Treeview.Heading standing in this order.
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
        "map TScrollbar",
        "configure TPanedwindow",
    };
    EXPECT_EQ(seen, expected);
}

// What the widgets draw with, as Tk resolves it in each state: no edge,
// hover or disabled fill of clam's own light colours is left, in either
// theme, and the colours set before stay.
TEST_F(ThemeTest, ClamsOwnEdgeHoverAndDisabledColoursGiveWayToThePalette) {
    Theme theme(".");
    // One Theme goes through both modes in turn, so the second pass also shows that apply()
    // replaces the values the first one left in the styles.
    for (const ThemeMode mode : THEME_MODES) {
        SCOPED_TRACE(std::string(code(mode)));
        const Palette& c = theme.apply(mode);
        struct Drawn {
            const char* style;
            const char* option;
            const char* state;
            std::string value;
        };
        // An empty state asks for the plain value; a named one goes through the style's map first
        // and then falls back to the plain value. Two words mean both states at once: "disabled
        // active" must give surface_pressed, as "disabled" comes first in the TScrollbar map. With
        // the entries swapped, a disabled scrollbar under the pointer would light up in
        // surface_hover.
        const std::vector<Drawn> drawn{
            {"TEntry", "lightcolor", "", c.surface_alt},
            {"TCombobox", "lightcolor", "", c.surface_alt},
            {"Treeview", "lightcolor", "", c.surface_alt},
            {"TScrollbar", "lightcolor", "", c.surface_alt},
            {"TCombobox", "darkcolor", "", c.border},
            {"TScrollbar", "darkcolor", "", c.border},
            {"TCombobox", "arrowcolor", "", c.muted},
            {"TScrollbar", "arrowcolor", "", c.muted},
            {"TCombobox", "background", "active", c.surface_hover},
            {"TCombobox", "background", "pressed", c.surface_hover},
            {"TCombobox", "fieldbackground", "readonly", c.surface},
            {"TScrollbar", "background", "", c.surface_alt},
            {"TScrollbar", "background", "active", c.surface_hover},
            {"TScrollbar", "background", "disabled", c.surface_pressed},
            {"TScrollbar", "background", "disabled active", c.surface_pressed},
            {"TScrollbar", "troughcolor", "disabled", c.bg},
            {"TScrollbar", "bordercolor", "", c.bg},
            {"TEntry", "bordercolor", "", c.border},
            {"TEntry", "bordercolor", "focus", c.primary},
            {"Treeview", "bordercolor", "", c.border},
        };
        for (const Drawn& d : drawn)
            EXPECT_EQ(theme.style().lookup(d.style, d.option, d.state), d.value)
                << d.style << " -" << d.option << " [" << d.state << "]";
    }
}

TEST_F(ThemeTest, AStoredCodeAppliesItsModeAndAnUnknownOneLight) {
    Theme theme(".");
    EXPECT_EQ(&theme.apply("dark"), &palette(ThemeMode::Dark));
    EXPECT_EQ(theme.mode(), ThemeMode::Dark);
    for (const char* mode : {"sepia", "Dark", ""}) {
        // Returns to Dark before each code. Otherwise the Light left by the previous pass would
        // satisfy the checks even if apply() ignored the unknown code.
        theme.apply(ThemeMode::Dark);
        const Palette& returned = theme.apply(mode);
        EXPECT_EQ(theme.mode(), ThemeMode::Light) << mode;
        EXPECT_EQ(&returned, &palette(ThemeMode::Light)) << mode;
        // The light `bg`, read from Tk: the fallback repaints the window and does not only change
        // the stored mode.
        EXPECT_EQ(root_background(), "#f5f5fa") << mode;
    }
}

TEST_F(ThemeTest, ToggleSwitchesBetweenTheTwoModes) {
    Theme theme(".");
    // A new Theme counts as Light although nothing has been applied yet, so the first toggle goes
    // to Dark. The result is the mode switched to, and the root's background shows that toggle()
    // applies it as well.
    EXPECT_EQ(theme.toggle(), ThemeMode::Dark);
    EXPECT_EQ(theme.mode(), ThemeMode::Dark);
    EXPECT_EQ(root_background(), "#160d28");
    EXPECT_EQ(theme.toggle(), ThemeMode::Light);
    EXPECT_EQ(theme.mode(), ThemeMode::Light);
}

TEST_F(ThemeTest, ARefusedClamLeavesTheThemeAndAppliesTheStyles) {
    Theme theme(".");
    // Starts from a theme other than clam, so that theme_in_use() can tell a refused switch from
    // one that worked.
    theme.style().theme_use("default");
    {
        // The refusal compares only the first two words, so it would also hit a plain "theme use"
        // query. The block therefore ends, and the real command is back, before the theme is read
        // below.
        StyleRecorder recorder("theme", "use");
        // Must not throw: apply() absorbs a refused theme choice, unlike the failing `configure`
        // in the next test.
        theme.apply(ThemeMode::Dark);
    }
    EXPECT_EQ(theme.style().theme_in_use(), "default");
    // TPanedwindow is the last style that apply() sets, so its dark background shows that the
    // calls went on to the end after the refusal, into the "default" theme.
    EXPECT_EQ(theme.style().lookup("TPanedwindow", "background"), "#160d28");
    EXPECT_EQ(root_background(), "#160d28");
}

TEST_F(ThemeTest, AFailingStyleCallReachesTheCallerWithTheNewModeActive) {
    Theme theme(".");
    // Gives every style a known light value first, so the checks at the end can tell which ones
    // the broken dark run reached.
    theme.apply(ThemeMode::Light);
    {
        StyleRecorder recorder("configure", "Treeview");
        EXPECT_THROW(theme.apply(ThemeMode::Dark), tk::TclError);
    }
    // The mode and palette change before the styles are set, and the exception does not take them
    // back.
    EXPECT_EQ(theme.mode(), ThemeMode::Dark);
    EXPECT_EQ(&theme.colors(), &palette(ThemeMode::Dark));
    // The styles stay as far as the run got. TSeparator comes before Treeview and has the dark
    // border, #3a2b5e; Treeview.Heading comes after it and keeps the light surface_alt, #f0f0f5.
    EXPECT_EQ(theme.style().lookup("TSeparator", "background"), "#3a2b5e");
    EXPECT_EQ(theme.style().lookup("Treeview.Heading", "background"), "#f0f0f5");
}

}  // namespace
}  // namespace tralvo::presentation

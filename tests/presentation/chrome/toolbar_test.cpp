// Toolbar: its buttons by command map and theme mode, the search box's
// placeholder and the exact calls of on_search, focus_search, and a theme
// button whose handler destroys the toolbar it stands in.

#include "tralvo/presentation/chrome/toolbar.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "chrome_fixture.hpp"
#include "support/gui/input.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

using gui::option;
using gui::pack_info;
using gui::packed;

// Builds toolbars in a live Tk window and checks them through the widget tree and through what
// their callbacks record. The fixture's make() wires each toolbar to searches_, while both()
// supplies handlers that bump refreshes_ and toggles_, so a test acts on the widgets and then
// compares these records. A second entry, other_, sits in the same window so that the focus can
// leave the search box and come back. The last test skips make() and builds its own toolbars,
// because there the theme handler replaces the toolbar while it is running.
const std::string kPlaceholder = "Cari nama faktor\u2026";

class ToolbarTest : public ChromeTest {
  protected:
    // Packs a new toolbar at the top and a new entry at the bottom of the root window. Each call
    // overwrites other_, so a test that calls it repeatedly has to destroy the previous pair
    // first, or the old entry stays in the window with its path lost.
    std::shared_ptr<Toolbar> make(ToolbarCommands commands) {
        auto toolbar =
            tk::create<Toolbar>(".", theme_, std::move(commands),
                                [this](const std::string& text) { searches_.push_back(text); });
        tk::call("pack", toolbar->path(), "-side", "top", "-fill", "x");
        // Somewhere else for the focus to go.
        other_ = tk::new_path(".");
        tk::call("ttk::entry", other_);
        tk::call("pack", other_, "-side", "bottom");
        gui::update();
        return toolbar;
    }
    ToolbarCommands both() {
        return {{ToolbarCommand::Refresh, [this] { ++refreshes_; }},
                {ToolbarCommand::ToggleTheme, [this] { ++toggles_; }}};
    }

    std::vector<std::string> searches_;
    int refreshes_ = 0;
    int toggles_ = 0;
    std::string other_;
};

// "glyph|text" of an IconButton; "-" for a label it lacks.
std::string face(const IconButton& button) {
    const auto text_of = [](const std::optional<std::string>& label) {
        return label ? option(*label, "-text") : std::string("-");
    };
    return text_of(button.glyph_label()) + "|" + text_of(button.text_label());
}

TEST_F(ToolbarTest, ItsButtonsFollowTheCommandsAndTheThemeMode) {
    const std::string refresh = glyph("update", ".") + "|Segarkan";
    struct Case {
        const char* name;
        ThemeMode mode;
        std::vector<ToolbarCommand> keys;
        // True puts the keys into the map with std::function objects that hold no target. The
        // toolbar has to treat such an entry like a missing key, so that case expects no buttons
        // at all.
        bool empty_functions;
        std::vector<std::string> left;  // the faces of the left buttons
        std::string theme;              // the theme button's face; "" for none
    };
    const std::vector<Case> cases{
        {"both, light",
         ThemeMode::Light,
         {ToolbarCommand::Refresh, ToolbarCommand::ToggleTheme},
         false,
         {refresh},
         glyph("moon", ".") + "|-"},
        {"both, dark",
         ThemeMode::Dark,
         {ToolbarCommand::Refresh, ToolbarCommand::ToggleTheme},
         false,
         {refresh},
         glyph("theme", ".") + "|-"},
        {"no refresh",
         ThemeMode::Light,
         {ToolbarCommand::ToggleTheme},
         false,
         {},
         glyph("moon", ".") + "|-"},
        {"no theme toggle", ThemeMode::Light, {ToolbarCommand::Refresh}, false, {refresh}, ""},
        {"none", ThemeMode::Dark, {}, false, {}, ""},
        {"empty functions",
         ThemeMode::Light,
         {ToolbarCommand::Refresh, ToolbarCommand::ToggleTheme},
         true,
         {},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        theme_.apply(c.mode);
        ToolbarCommands commands;
        for (const ToolbarCommand key : c.keys)
            commands[key] = c.empty_functions ? std::function<void()>{} : [] {};
        auto toolbar = make(std::move(commands));

        std::vector<std::string> left;
        for (const auto& button : toolbar->action_buttons())
            left.push_back(face(*button));
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(toolbar->theme_button() ? face(*toolbar->theme_button()) : "", c.theme);

        // Line at the bottom, actions from the left, theme button at the
        // right end, the search box left of it.
        std::vector<std::string> order{toolbar->bottom_line()};
        for (const auto& button : toolbar->action_buttons())
            order.push_back(button->path());
        if (toolbar->theme_button()) order.push_back(toolbar->theme_button()->path());
        order.push_back(toolbar->search_frame());
        // The order is compared because Tk's packer hands out space in packing order. The bottom
        // line comes first and so spans the whole width, and the theme button comes before the
        // search frame, which puts it further right.
        EXPECT_EQ(packed(toolbar->path()), order);
        // The frame has 12 pixels of horizontal padding, so in a toolbar 800 pixels wide the
        // rightmost widget has to end at x = 788. That is the theme button, or the search frame
        // when there is no theme button.
        const int right_end = gui::winfo("width", toolbar->path()) - 12;
        const std::string& last =
            toolbar->theme_button() ? toolbar->theme_button()->path() : toolbar->search_frame();
        EXPECT_EQ(gui::winfo("x", last) + gui::winfo("width", last), right_end);
        tk::call("destroy", toolbar->path(), other_);
    }
    EXPECT_TRUE(searches_.empty()) << "construction reports nothing";
}

TEST_F(ToolbarTest, ItsFrameLineAndSearchBoxAreBuiltAsThemed) {
    auto toolbar = make(both());
    const Palette& c = theme_.colors();
    EXPECT_EQ(option(toolbar->path(), "-style"), "Toolbar.TFrame");
    EXPECT_EQ(option(toolbar->path(), "-padding"), "12 10");

    EXPECT_EQ(option(toolbar->bottom_line(), "-bg"), c.border);
    EXPECT_EQ(gui::winfo("height", toolbar->bottom_line()), 1);
    EXPECT_EQ(pack_info(toolbar->bottom_line())["-side"], "bottom");
    EXPECT_EQ(pack_info(toolbar->bottom_line())["-fill"], "x");
    const std::string& refresh = toolbar->action_buttons().at(0)->path();
    EXPECT_EQ(pack_info(refresh)["-side"], "left");
    EXPECT_EQ(pack_info(refresh)["-padx"], "0 6");
    EXPECT_EQ(option(refresh, "-bg"), c.toolbar_bg) << "ghost";
    EXPECT_EQ(pack_info(toolbar->theme_button()->path())["-padx"], "6 0");

    EXPECT_EQ(option(toolbar->search_frame(), "-bg"), c.toolbar_bg);
    EXPECT_EQ(option(toolbar->search_glyph(), "-text"), glyph("search", "."));
    EXPECT_EQ(option(toolbar->search_glyph(), "-fg"), c.muted);
    EXPECT_EQ(option(toolbar->search_glyph(), "-font"), "{DejaVu Sans} 11");
    EXPECT_EQ(pack_info(toolbar->search_glyph())["-padx"], "0 6");
    EXPECT_EQ(option(toolbar->search_entry(), "-width"), "36");
    EXPECT_EQ(option(toolbar->search_entry(), "-style"), "") << "the default TEntry";

    // The placeholder is real text inside the entry, so reading the widget returns it while
    // query() has to answer an empty string. The muted colour and placeholder_active() are what
    // mark the state.
    EXPECT_EQ(tk::call(toolbar->search_entry(), "get").str(), kPlaceholder);
    EXPECT_EQ(option(toolbar->search_entry(), "-foreground"), c.muted);
    EXPECT_TRUE(toolbar->placeholder_active());
    EXPECT_EQ(toolbar->query(), "");
}

TEST_F(ToolbarTest, OnSearchIsCalledExactlyAsTheTableSays) {
    auto toolbar = make(both());
    const std::string& box = toolbar->search_entry();
    const Palette& c = theme_.colors();
    struct Step {
        const char* moment;
        std::function<void()> act;
        std::vector<std::string> calls;  // on_search during this step
        std::string shown;               // the box's text afterwards
        std::string query;
        bool muted;  // the placeholder colour
    };
    const auto focus_in = [&] { gui::focus_on(box); };
    const auto focus_out = [&] { gui::focus_on(other_); };
    // Inserts the whole text in one go, so a word is expected as one report, whereas keys() sends
    // a single key press. The inner lambda copies the pointer to the literal, because the outer
    // parameter is gone by the time the step runs.
    const auto typing = [&](const char* text) { return [&box, text] { gui::type(box, text); }; };
    const auto keys = [&](const char* keysym) { return [&box, keysym] { gui::key(box, keysym); }; };
    const auto clear = [&] { gui::clear_text(box); };
    // The steps share one box and build on each other, so their order matters: after a and b the
    // box holds ab, and two BackSpaces report a and then the empty string. Leaving the box reports
    // nothing; returning reports an empty string only when the placeholder was showing. The last
    // three steps prove that the placeholder is a state of its own and not a comparison of texts,
    // since the same words typed by the user count as a query.
    const std::vector<Step> steps{
        {"construction", [] {}, {}, kPlaceholder, "", true},
        {"focus in over the placeholder", focus_in, {""}, "", "", false},
        {"a letter", keys("a"), {"a"}, "a", "a", false},
        {"a second letter", keys("b"), {"ab"}, "ab", "ab", false},
        {"focus out with text", focus_out, {}, "ab", "ab", false},
        {"focus in over user text", focus_in, {}, "ab", "ab", false},
        {"one character deleted", keys("BackSpace"), {"a"}, "a", "a", false},
        {"the last character deleted", keys("BackSpace"), {""}, "", "", false},
        {"pasted text", typing("Pasar"), {"Pasar"}, "Pasar", "Pasar", false},
        {"all deleted", clear, {""}, "", "", false},
        {"focus out while empty", focus_out, {}, kPlaceholder, "", true},
        {"focus in again", focus_in, {""}, "", "", false},
        {"two blanks", typing("  "), {"  "}, "  ", "  ", false},
        {"focus out with blanks only", focus_out, {}, "  ", "  ", false},
        {"focus in", focus_in, {}, "  ", "  ", false},
        {"all deleted", clear, {""}, "", "", false},
        {"the placeholder text typed",
         typing("Cari nama faktor\u2026"),
         {kPlaceholder},
         kPlaceholder,
         kPlaceholder,
         false},
        {"focus out with it", focus_out, {}, kPlaceholder, kPlaceholder, false},
        {"focus in over it", focus_in, {}, kPlaceholder, kPlaceholder, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.moment);
        // Dropped before each act, so that step.calls lists the reports of this step alone and an
        // empty list means that none came.
        searches_.clear();
        step.act();
        EXPECT_EQ(searches_, step.calls);
        EXPECT_EQ(tk::call(box, "get").str(), step.shown);
        EXPECT_EQ(toolbar->query(), step.query);
        EXPECT_EQ(option(box, "-foreground"), step.muted ? c.muted : c.text);
    }
}

TEST_F(ToolbarTest, FocusSearchMovesTheFocusAndSelectsAllText) {
    auto toolbar = make(both());
    const std::string& box = toolbar->search_entry();
    gui::focus_on(other_);

    // Over the placeholder: the focus-in empties the box and reports it.
    toolbar->focus_search();
    gui::update();
    EXPECT_EQ(tk::call("focus").str(), box);
    EXPECT_EQ(searches_, std::vector<std::string>{""});
    gui::key(box, "k");
    EXPECT_EQ(searches_, (std::vector<std::string>{"", "k"}));

    // Over user text: all of it selected, so a letter replaces it (Tk
    // deletes the selection, then inserts: two writes).
    gui::type(box, "opi");
    gui::focus_on(other_);
    searches_.clear();
    toolbar->focus_search();
    gui::update();
    EXPECT_EQ(tk::call("focus").str(), box);
    EXPECT_TRUE(searches_.empty());
    EXPECT_EQ(tk::call(box, "index", "sel.first").to_int(), 0);
    EXPECT_EQ(tk::call(box, "index", "sel.last").to_int(), 4);
    gui::key(box, "x");
    EXPECT_EQ(searches_, (std::vector<std::string>{"", "x"}));
    EXPECT_EQ(toolbar->query(), "x");
}

TEST_F(ToolbarTest, ButtonsRunTheirHandlers) {
    auto toolbar = make(both());
    // One click lands on a label inside its button and the other on the outer widget of a button;
    // both have to reach the handler.
    gui::click(*toolbar->action_buttons().at(0)->text_label());
    gui::click(toolbar->theme_button()->path());
    EXPECT_EQ(refreshes_, 1);
    EXPECT_EQ(toggles_, 1);
}

TEST_F(ToolbarTest, WithoutAnIconFontOnlyTextsShow) {
    without_icon_font();
    auto toolbar = make(both());
    EXPECT_EQ(face(*toolbar->action_buttons().at(0)), "-|Segarkan");
    EXPECT_EQ(face(*toolbar->theme_button()), "-|-") << "no visible content";
    EXPECT_EQ(toolbar->search_glyph(), "");
    EXPECT_EQ(packed(toolbar->search_frame()), std::vector<std::string>{toolbar->search_entry()});
}

// The main window's theme switch: the handler destroys the layout, this
// toolbar and the button that runs the handler included, drops its last
// reference and builds a new toolbar. Under ASan this also proves that
// nothing touches the freed objects afterwards.
TEST_F(ToolbarTest, AThemeHandlerMayDestroyTheToolbarThatRunsIt) {
    utils::LogCapture log;
    std::shared_ptr<Toolbar> toolbar;
    // Declared empty and filled below, because build() and switch_theme need each other. The
    // toolbar's handler captures it by reference and looks it up at the click, by which time it
    // has been assigned.
    std::function<void()> switch_theme;
    const auto build = [&] {
        toolbar = tk::create<Toolbar>(
            ".", theme_,
            ToolbarCommands{{ToolbarCommand::Refresh, [] {}},
                            {ToolbarCommand::ToggleTheme, [&] { switch_theme(); }}},
            [this](const std::string& text) { searches_.push_back(text); });
        tk::call("pack", toolbar->path(), "-side", "top", "-fill", "x");
        gui::update();
    };
    int switches = 0;
    switch_theme = [&] {
        ++switches;
        // The old toolbar goes first, window and then last reference, while its own button's
        // handler is still on the stack. The theme is toggled before build() so that the new
        // toolbar is made in the new mode.
        toolbar->destroy();
        toolbar.reset();
        theme_.toggle();
        build();
    };
    build();
    // The fixture starts in light mode, so the first switch leads to dark and the second back to
    // light. The second round clicks a button which was itself built inside a handler.
    for (const ThemeMode expected : {ThemeMode::Dark, ThemeMode::Light}) {
        // With the focus and some text in the box that dies.
        gui::focus_on(toolbar->search_entry());
        gui::type(toolbar->search_entry(), "abc");
        // A weak pointer keeps no button alive, so expired() after the click shows that nothing
        // still owns it.
        const std::weak_ptr<IconButton> button = toolbar->theme_button();
        gui::click(*button.lock()->glyph_label());
        gui::update();
        EXPECT_TRUE(button.expired());
        EXPECT_EQ(theme_.mode(), expected);
        EXPECT_EQ(face(*toolbar->theme_button()),
                  glyph(expected == ThemeMode::Light ? "moon" : "theme", ".") + "|-");
        EXPECT_TRUE(toolbar->placeholder_active()) << "a new toolbar starts with the placeholder";
    }
    EXPECT_EQ(switches, 2);
    // Each round reports an empty string as the placeholder is removed, then abc. Nothing more may
    // come from destroying a focused box with text in it or from building the next toolbar.
    EXPECT_EQ(searches_, (std::vector<std::string>{"", "abc", "", "abc"}));
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().message;
}

}  // namespace
}  // namespace tralvo::presentation

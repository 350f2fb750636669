// Sidebar: what it shows after construction, the nine steps of collapsing
// and expanding, the toggle, navigation, marking, the summary and the logo.

#include "tralvo/presentation/chrome/sidebar.hpp"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "chrome_fixture.hpp"
#include "support/gui/input.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

using domain::ViewMode;
using gui::option;
using gui::pack_info;
using gui::packed;

// Checks the sidebar from the outside: the tests drive it with clicks, toggles and setters, then
// read widget options, packing and sizes back from Tk. The fixture builds each sidebar in the root
// window and records the keys its navigation callback receives. Helpers turn Tk's answers into
// captions and part names, so that expected states can be written as plain lists. Tk applies
// layout changes in its event loop, so an update stands between an action and the measurements
// that depend on it.
class SidebarTest : public ChromeTest {
  protected:
    std::shared_ptr<Sidebar> make() {
        // The callback only records the key, so a test sees both which key was passed and how
        // often.
        auto sidebar =
            tk::create<Sidebar>(".", theme_, [this](ViewMode key) { navigated_.push_back(key); });
        tk::call("pack", sidebar->path(), "-side", "left", "-fill", "y");
        gui::update();
        return sidebar;
    }

    // The marked buttons' captions, from NAV_ITEMS since a collapsed button
    // shows none.
    static std::vector<std::string> marked(const Sidebar& sidebar, const Palette& c) {
        std::vector<std::string> found;
        for (std::size_t i = 0; i < sidebar.buttons().size(); ++i) {
            // Buttons and NAV_ITEMS are matched by index, which holds only while both have the
            // same order. The construction test checks that they do.
            const IconButton& button = *sidebar.buttons()[i].second;
            // Both the button and its strip must have the active colours; a button with only one
            // of them does not count as marked.
            const bool active = option(button.path(), "-bg") == c.sidebar_active_bg &&
                                option(button.indicator(), "-bg") == c.sidebar_accent;
            if (active) found.emplace_back(NAV_ITEMS[i].label);
        }
        return found;
    }

    static std::vector<std::string> captions(const Sidebar& sidebar) {
        // One entry per button, in button order. A collapsed button gives an empty string, so the
        // list keeps its length in both states.
        std::vector<std::string> found;
        for (const auto& [key, button] : sidebar.buttons())
            found.push_back(option(*button->text_label(), "-text"));
        return found;
    }

    // Keys in the order they were passed on; a test that clicks several times clears it between
    // clicks.
    std::vector<ViewMode> navigated_;
};

// How Tk spells (FONT_UI, size, style).
std::string font(int size, FontStyle style = FontStyle::Normal) {
    // The font goes through the same text form that reading the -font option gives, so the two can
    // be compared as strings.
    return tk::Obj(ui_font(size, style)).str();
}

// The parts of a sidebar by name, to read pack orders as text.
std::map<std::string, std::string> names(const Sidebar& s) {
    return {{s.brand_canvas(), "logo"}, {s.titles(), "titles"},     {s.toggle_button(), "toggle"},
            {s.header(), "header"},     {s.nav_container(), "nav"}, {s.footer(), "footer"}};
}
std::vector<std::string> order(const Sidebar& s, const std::string& container) {
    std::vector<std::string> found;
    const auto known = names(s);
    // A window without a known name is kept under its path, so an unexpected child makes the
    // comparison fail and shows up in the message instead of vanishing.
    for (const std::string& window : packed(container)) {
        const auto name = known.find(window);
        found.push_back(name == known.end() ? window : name->second);
    }
    return found;
}

TEST_F(SidebarTest, AfterConstructionItShowsEverythingExpanded) {
    auto sidebar = make();
    const Palette& c = theme_.colors();
    EXPECT_EQ(option(sidebar->path(), "-style"), "Sidebar.TFrame");
    EXPECT_EQ(gui::winfo("width", sidebar->path()), 200);
    EXPECT_FALSE(sidebar->collapsed());
    EXPECT_EQ(order(*sidebar, sidebar->path()),
              (std::vector<std::string>{"header", "nav", "footer"}));

    EXPECT_EQ(option(sidebar->name_label(), "-text"), "Tralvo");
    EXPECT_EQ(option(sidebar->name_label(), "-fg"), "#ffffff");
    EXPECT_EQ(option(sidebar->name_label(), "-font"), font(13, FontStyle::Bold));
    EXPECT_EQ(option(sidebar->toggle_button(), "-text"), "\u2630");
    EXPECT_EQ(option(sidebar->toggle_button(), "-cursor"), "hand2");
    EXPECT_EQ(option(sidebar->toggle_button(), "-font"), font(16));
    EXPECT_EQ(option(sidebar->toggle_button(), "-fg"), c.sidebar_fg);

    // An assertion that stops the test, because the loop below indexes the buttons by NAV_ITEMS.
    ASSERT_EQ(sidebar->buttons().size(), NAV_ITEMS.size());
    for (std::size_t i = 0; i < NAV_ITEMS.size(); ++i) {
        const auto& [key, button] = sidebar->buttons()[i];
        SCOPED_TRACE(NAV_ITEMS[i].label);
        EXPECT_EQ(key, NAV_ITEMS[i].key);
        EXPECT_EQ(option(*button->glyph_label(), "-text"), glyph(NAV_ITEMS[i].glyph, "."));
        EXPECT_EQ(option(*button->text_label(), "-text"), NAV_ITEMS[i].label);
        EXPECT_EQ(pack_info(button->path())["-fill"], "x");
        EXPECT_EQ(pack_info(button->path())["-pady"], "1");
        EXPECT_EQ(pack_info(*button->text_label())["-pady"], "10");
        EXPECT_EQ(pack_info(button->indicator())["-side"], "left") << "the strip";
    }
    // Nothing is marked until set_active is called.
    EXPECT_TRUE(marked(*sidebar, c).empty());

    // From top to bottom the footer has a line one pixel high, the summary and the version. The
    // count is asserted first because the entries are then read by index.
    const std::vector<std::string> footer = packed(sidebar->footer());
    ASSERT_EQ(footer.size(), 3u);
    EXPECT_EQ(option(footer[0], "-bg"), c.sidebar_hover);
    EXPECT_EQ(gui::winfo("height", footer[0]), 1);
    EXPECT_EQ(footer[1], sidebar->summary_label());
    EXPECT_EQ(option(sidebar->summary_label(), "-text"), "");
    EXPECT_EQ(option(sidebar->summary_label(), "-font"), font(9, FontStyle::Italic));
    EXPECT_EQ(option(sidebar->summary_label(), "-wraplength"), "160");
    EXPECT_EQ(footer[2], sidebar->version_label());
    EXPECT_EQ(option(sidebar->version_label(), "-text"), "v1.0.0");
    EXPECT_EQ(option(sidebar->version_label(), "-fg"), c.muted);
    // The footer stands at the bottom edge.
    EXPECT_EQ(gui::winfo("y", sidebar->footer()) + gui::winfo("height", sidebar->footer()) + 14,
              gui::winfo("height", sidebar->path()));
}

TEST_F(SidebarTest, CollapsingAndExpandingRunTheNineSteps) {
    auto sidebar = make();
    // What one state should look like. The same two values are compared again after each toggle,
    // so a step that is not fully undone shows up in a later round.
    struct State {
        const char* name;
        int width;
        std::vector<std::string> header;  // packed, in order
        // Expected pack options by part name, then by option. Only what is listed is compared: a
        // part or option left out is not checked.
        std::map<std::string, std::map<std::string, std::string>> placed;
        // These paddings are the frames' own -padx options, inside their edges. The -padx in
        // placed is the packer's, outside them.
        std::string header_padx, nav_padx, toggle;
        // Whether the buttons show their captions.
        bool labels;
        std::vector<std::string> sidebar;
    };
    // Tk writes uneven padding as two numbers, so "8 0" means 8 pixels on the left of the titles
    // and none on the right.
    const std::map<std::string, std::map<std::string, std::string>> expanded_places{
        {"logo", {{"-side", "left"}, {"-padx", "0"}, {"-pady", "0"}}},
        {"titles", {{"-side", "left"}, {"-anchor", "w"}, {"-padx", "8 0"}}},
        {"toggle", {{"-side", "right"}, {"-pady", "0"}}},
        {"header", {{"-fill", "x"}, {"-padx", "8"}, {"-pady", "12 8"}}},
        {"nav", {{"-fill", "x"}, {"-padx", "8"}, {"-pady", "4"}}},
        {"footer", {{"-side", "bottom"}, {"-fill", "x"}, {"-padx", "14"}, {"-pady", "14"}}},
    };
    const State expanded{"expanded", 200,  {"logo", "titles", "toggle"}, expanded_places, "8", "8",
                         "\u2630",   true, {"header", "nav", "footer"}};
    // Collapsed, the header holds the toggle alone and the footer is not packed, so the toggle is
    // the one part whose placing is listed.
    const State collapsed{"collapsed",
                          56,
                          {"toggle"},
                          {{"toggle", {{"-side", "top"}, {"-pady", "4"}}}},
                          "0",
                          "4",
                          "\u00bb",
                          false,
                          {"header", "nav"}};
    // Each round checks the state and then toggles into the next. The first round sees the sidebar
    // as built and the other four see the result of a toggle, so both directions are checked
    // twice. The toggle at the end of the last round is not looked at.
    for (const State* state : {&expanded, &collapsed, &expanded, &collapsed, &expanded}) {
        SCOPED_TRACE(state->name);
        // The states are told apart by address, so the expected value is true just for the rounds
        // that point at collapsed.
        EXPECT_EQ(sidebar->collapsed(), state == &collapsed);
        EXPECT_EQ(gui::winfo("width", sidebar->path()), state->width);
        EXPECT_EQ(order(*sidebar, sidebar->header()), state->header);
        const auto known = names(*sidebar);
        for (const auto& [window, name] : known) {
            const auto place = state->placed.find(name);
            // Skipped before pack_info is called, since Tk reports an error when asked for the
            // packing of a window that is not packed.
            if (place == state->placed.end()) continue;
            std::map<std::string, std::string> info = pack_info(window);
            for (const auto& [key, value] : place->second)
                EXPECT_EQ(info[key], value) << name << " " << key;
        }
        EXPECT_EQ(option(sidebar->header(), "-padx"), state->header_padx);
        EXPECT_EQ(option(sidebar->nav_container(), "-padx"), state->nav_padx);
        EXPECT_EQ(option(sidebar->toggle_button(), "-text"), state->toggle);
        std::vector<std::string> labels;
        // All captions are expected at once, either every label or as many empty strings.
        for (const NavItem& item : NAV_ITEMS)
            labels.emplace_back(state->labels ? item.label : "");
        EXPECT_EQ(captions(*sidebar), labels);
        EXPECT_EQ(order(*sidebar, sidebar->path()), state->sidebar);
        for (const auto& [key, button] : sidebar->buttons())
            EXPECT_TRUE(button->glyph_label()) << "the glyphs stay";
        // Comes last, so that the first round checks the sidebar before any toggle.
        sidebar->toggle();
        gui::update();
    }
}

// With the stand-in icon font the glyphs differ in width: each stands
// centred in a column as wide as the widest, so that the captions line up,
// and every caption, the longest too, gets the whole width it asks for.
TEST_F(SidebarTest, TheCaptionsLineUpAndNoneIsCutOff) {
    auto sidebar = make();
    // A set drops equal widths, so its size tells how many different widths the glyphs have.
    std::set<int> glyph_widths;
    for (const NavItem& item : NAV_ITEMS)
        glyph_widths.insert(glyph_width(".", glyph(item.glyph, ".")));
    // Were all glyphs equally wide, the captions would line up without any common column and the
    // test would prove nothing.
    ASSERT_GT(glyph_widths.size(), 1u) << "the stand-in glyphs differ in width";
    // The set is sorted, so its last element is the largest width.
    const int widest = *glyph_widths.rbegin();
    // The second round collapses and expands first, because the captions are emptied and filled
    // again on the way and must regain their places.
    for (const bool collapse_first : {false, true}) {
        if (collapse_first) {
            sidebar->toggle();
            gui::update();
            sidebar->toggle();
            gui::update();
        }
        std::set<int> caption_x;
        for (const auto& [key, button] : sidebar->buttons()) {
            const std::string& caption = *button->text_label();
            SCOPED_TRACE(option(caption, "-text"));
            EXPECT_EQ(gui::winfo("width", *button->glyph_label()), widest);
            // The packer may give a label less than it asks for, which cuts its text off. Equal
            // numbers mean that the whole caption fits.
            EXPECT_EQ(gui::winfo("width", caption), gui::winfo("reqwidth", caption));
            // Screen coordinates, because each caption sits in its own button. Equal positions
            // fall together in the set, so one element at the end means one common left edge.
            caption_x.insert(gui::winfo("rootx", caption));
        }
        EXPECT_EQ(caption_x.size(), 1u) << "the captions start at one x";
    }
}

TEST_F(SidebarTest, TheToggleActsOnThePressAndADoubleClickTogglesTwice) {
    auto sidebar = make();
    // Sends the press without the release, so the state between the two can be checked.
    gui::press(sidebar->toggle_button());
    EXPECT_TRUE(sidebar->collapsed()) << "before any release";
    tk::call("event", "generate", sidebar->toggle_button(), "<ButtonRelease-1>");
    gui::update();
    EXPECT_TRUE(sidebar->collapsed());

    // The sidebar is collapsed here, so two toggles go to expanded and back to collapsed. If the
    // second press of the pair were swallowed, it would end expanded.
    for (int i = 0; i < 2; ++i) {
        tk::call("event", "generate", sidebar->toggle_button(), "<ButtonPress-1>");
        tk::call("event", "generate", sidebar->toggle_button(), "<ButtonRelease-1>");
    }
    gui::update();
    EXPECT_TRUE(sidebar->collapsed()) << "a double click toggles twice";
    // The window itself must have followed, not just the flag.
    EXPECT_EQ(gui::winfo("width", sidebar->path()), 56);
}

TEST_F(SidebarTest, AClickPassesItsKeyAndMarksNothing) {
    auto sidebar = make();
    // The first round clicks in the expanded sidebar, the second in the collapsed one.
    for (const bool collapse : {false, true}) {
        if (collapse) sidebar->toggle();
        gui::update();
        for (std::size_t i = 0; i < NAV_ITEMS.size(); ++i) {
            SCOPED_TRACE(NAV_ITEMS[i].label);
            navigated_.clear();
            // The click lands on the glyph, a child of the button, so this also shows that clicks
            // on the child reach the navigation callback.
            gui::click(*sidebar->buttons()[i].second->glyph_label());
            // Comparing with a list of one key also fails when a click is reported twice or not at
            // all.
            EXPECT_EQ(navigated_, std::vector<ViewMode>{NAV_ITEMS[i].key});
        }
        // Marking is left to set_active. A click on its own only reports the key.
        EXPECT_TRUE(marked(*sidebar, theme_.colors()).empty());
    }
    EXPECT_EQ(NAV_ITEMS[6].key, ViewMode::RESULT);
    EXPECT_EQ(NAV_ITEMS[6].label, "Hasil");
}

TEST_F(SidebarTest, MarkingMovesWithSetActiveAndSurvivesCollapsing) {
    auto sidebar = make();
    const Palette& c = theme_.colors();
    // One action and the captions that should be marked after it. The steps run in order on one
    // sidebar, so each starts from what the one before left behind.
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> marked;
    };
    const std::vector<Step> steps{
        {"factor", [&] { sidebar->set_active(ViewMode::FACTOR); }, {"Faktor"}},
        {"matrix", [&] { sidebar->set_active(ViewMode::MATRIX); }, {"Matriks & Kuadran"}},
        {"collapse", [&] { sidebar->toggle(); }, {"Matriks & Kuadran"}},
        {"hover while collapsed",
         [&] { gui::hover(sidebar->buttons()[5].second->path()); },
         {"Matriks & Kuadran"}},
        {"expand", [&] { sidebar->toggle(); }, {"Matriks & Kuadran"}},
        {"none", [&] { sidebar->set_active(std::nullopt); }, {}},
        {"settings", [&] { sidebar->set_active(ViewMode::SETTINGS); }, {"Pengaturan"}},
        {"settings again", [&] { sidebar->set_active(ViewMode::SETTINGS); }, {"Pengaturan"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        gui::update();
        // The whole list is compared, so a button that keeps its mark after another has been set
        // fails too. Setting the same key twice must leave a single mark.
        EXPECT_EQ(marked(*sidebar, c), step.marked);
    }
    // A released button has its kind's colours again.
    EXPECT_EQ(option(sidebar->buttons()[5].second->path(), "-bg"), c.sidebar_bg);
}

TEST_F(SidebarTest, TheSummaryWrapsAndSurvivesACollapse) {
    auto sidebar = make();
    const std::string& summary = sidebar->summary_label();
    sidebar->set_summary("Proyek A");
    gui::update();
    // The height of one line in the font in use, measured because it differs between systems.
    const int one_line = gui::winfo("reqheight", summary);

    sidebar->set_summary("Proyek A\nAgresif (SO)");
    gui::update();
    // The bound is one and a half lines: if one line took 16 pixels, it would be 24. Twice the
    // height would be too strict, as the label's own margins are counted only once.
    EXPECT_GT(gui::winfo("reqheight", summary), one_line * 3 / 2) << "two lines";

    // This text has no line break, so any second line must come from wrapping.
    sidebar->set_summary("Analisis Strategi Pemasaran Produk Unggulan Daerah Tahun 2026");
    gui::update();
    // The wrap length limits the text, while reqwidth measures the whole label, so 2 pixels are
    // allowed on each side and the bound is 164.
    EXPECT_LE(gui::winfo("reqwidth", summary), 160 + 2 * 2) << "wrapped at 160 pixels";
    EXPECT_GT(gui::winfo("reqheight", summary), one_line * 3 / 2);

    // The footer is not packed now, but its label still exists and takes the new text. Setting it
    // must not bring the footer back before the sidebar expands.
    sidebar->toggle();
    sidebar->set_summary("Proyek B\nDefensif (WT)");
    gui::update();
    EXPECT_EQ(order(*sidebar, sidebar->path()), (std::vector<std::string>{"header", "nav"}));
    sidebar->toggle();
    gui::update();
    EXPECT_EQ(order(*sidebar, sidebar->path()),
              (std::vector<std::string>{"header", "nav", "footer"}));
    EXPECT_EQ(option(summary, "-text"), "Proyek B\nDefensif (WT)");
}

TEST_F(SidebarTest, TheLogoIsFourSquaresOnTheSidebarBackground) {
    // Coordinates are kept as text because the canvas reports them as decimals, such as "2.0", in
    // the order left, top, right, bottom.
    struct Square {
        const char* name;
        std::vector<std::string> coords;
        const char* fill;
    };
    // Each square is 12 pixels wide: 2 to 14 and 18 to 30. That leaves a gap of 4 between them and
    // a margin of 2 on a canvas of 32.
    const std::vector<Square> squares{
        {"top left", {"2.0", "2.0", "14.0", "14.0"}, "#86198f"},
        {"top right", {"18.0", "2.0", "30.0", "14.0"}, "#3b82f6"},
        {"bottom left", {"2.0", "18.0", "14.0", "30.0"}, "#f59e0b"},
        {"bottom right", {"18.0", "18.0", "30.0", "30.0"}, "#10b981"},
    };
    // The background follows the theme, while the four fills are expected to be the same in each.
    for (const ThemeMode mode : THEME_MODES) {
        SCOPED_TRACE(std::string(code(mode)));
        theme_.apply(mode);
        auto sidebar = make();
        const std::string& canvas = sidebar->brand_canvas();
        EXPECT_EQ(option(canvas, "-bg"), theme_.colors().sidebar_bg);
        // The size the canvas asks for, which does not depend on the room the packer gives it.
        EXPECT_EQ(gui::winfo("reqwidth", canvas), 32);
        EXPECT_EQ(gui::winfo("reqheight", canvas), 32);
        EXPECT_EQ(option(canvas, "-highlightthickness"), "0");
        // Tk lists canvas items from the lowest to the topmost, which is the order they were drawn
        // in unless one is moved. The index can therefore pair them with the squares.
        const std::vector<std::string> items = tk::call(canvas, "find", "all").strings();
        ASSERT_EQ(items.size(), squares.size());
        for (std::size_t i = 0; i < squares.size(); ++i) {
            SCOPED_TRACE(squares[i].name);
            EXPECT_EQ(tk::call(canvas, "type", items[i]).str(), "rectangle");
            EXPECT_EQ(tk::call(canvas, "coords", items[i]).strings(), squares[i].coords);
            EXPECT_EQ(tk::call(canvas, "itemcget", items[i], "-fill").str(), squares[i].fill);
            EXPECT_EQ(tk::call(canvas, "itemcget", items[i], "-outline").str(), "");
        }
        // Removed before the next theme, or two sidebars would be packed side by side in the root
        // window.
        sidebar->destroy();
    }
}

TEST_F(SidebarTest, WithoutAnIconFontCollapsedButtonsStillNavigateAndMark) {
    // Called before make, so that the buttons are built without glyphs.
    without_icon_font();
    auto sidebar = make();
    for (const auto& [key, button] : sidebar->buttons())
        EXPECT_FALSE(button->glyph_label());
    EXPECT_EQ(captions(*sidebar)[0], "Dasbor");
    sidebar->toggle();
    gui::update();
    // A reference into the sidebar's buttons, valid while the sidebar is held.
    const IconButton& factor = *sidebar->buttons()[1].second;
    // With neither glyph nor caption to click on, the next click goes to the button itself.
    EXPECT_EQ(option(*factor.text_label(), "-text"), "");
    gui::click(factor.path());
    EXPECT_EQ(navigated_, std::vector<ViewMode>{ViewMode::FACTOR});
    sidebar->set_active(ViewMode::FACTOR);
    EXPECT_EQ(marked(*sidebar, theme_.colors()), std::vector<std::string>{"Faktor"});
}

}  // namespace
}  // namespace tralvo::presentation

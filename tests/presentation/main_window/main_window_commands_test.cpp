// The command layer: every menu entry enabled, the page guide by F1 and the
// help menu, Ctrl+F and Ctrl+B, the theme switch rebuilding the layout
// under the menu bar (and the shortcuts acting on the new widgets), and the
// help menu's support entry.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/config/constants.hpp"
#include "tralvo/presentation/views/dashboard_view.hpp"

#include "main_window_fixture.hpp"
#include "support/gui/input.hpp"

namespace tralvo::presentation::main_window_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The command entries of a menu and of its cascades, with their states.
void command_states(const std::string& menu, std::vector<std::string>& out) {
    const std::string last = tk::call(menu, "index", "end").str();
    if (last == "none") return;
    for (int i = 0; i <= std::stoi(last); ++i) {
        const std::string type = tk::call(menu, "type", i).str();
        if (type == "cascade")
            command_states(tk::call(menu, "entrycget", i, "-menu").str(), out);
        else if (type == "command")
            out.push_back(tk::call(menu, "entrycget", i, "-label").str() + ": " +
                          tk::call(menu, "entrycget", i, "-state").str());
    }
}

TEST_F(MainWindowTest, EveryOneOfTheFifteenMenuCommandsIsEnabled) {
    MainWindow& window = open();
    std::vector<std::string> states;
    command_states(window.menu(), states);
    EXPECT_THAT(
        states,
        ElementsAre("Keluar: normal", "Dasbor: normal", "Faktor: normal", "Ahli: normal",
                    "Penilaian: normal", "Perbandingan Ahli: normal", "Matriks & Kuadran: normal",
                    "Hasil: normal", "Pengaturan Proyek: normal", "Terang: normal", "Gelap: normal",
                    "Panduan Halaman: normal", "Periksa Pembaruan\u2026: normal",
                    "Dukung Pengembangan\u2026: normal", "Tentang Tralvo: normal"));
}

TEST_F(MainWindowTest, TheSupportEntryOpensTheSupportPage) {
    open();
    tk::call(help_menu(), "invoke", "Dukung Pengembangan\u2026");
    EXPECT_THAT(opened_, ElementsAre(std::string(config::SUPPORT_URL)));
}

TEST_F(MainWindowTest, F1AndTheHelpMenuOpenAFurtherGuideOfThePageShownEachTime) {
    MainWindow& window = open();
    gui::key(window.content(), "F1");
    tk::call(help_menu(), "invoke", "Panduan Halaman");
    update();
    EXPECT_THAT(dialogs_titled(root_, "Panduan \u2014 Dasbor"), SizeIs(2));
    EXPECT_THAT(dialogs_below(root_), SizeIs(2));
}

TEST_F(MainWindowTest, CtrlFPutsTheFocusIntoTheSearchFieldAndCtrlBFoldsTheSidebar) {
    MainWindow& window = open();
    gui::key(window.content(), "<Control-f>");
    EXPECT_EQ(tk::call("focus").str(), window.toolbar().search_entry());
    EXPECT_FALSE(window.toolbar().placeholder_active());
    EXPECT_EQ(window.query(), "") << "the emptied field reports an empty text";

    EXPECT_FALSE(window.sidebar().collapsed());
    gui::key(window.content(), "<Control-b>");
    EXPECT_TRUE(window.sidebar().collapsed());
    gui::key(window.content(), "<Control-b>");
    EXPECT_FALSE(window.sidebar().collapsed());
}

TEST_F(MainWindowTest, TheThemeSwitchRebuildsEverythingButTheMenuAndShowsThePageAgain) {
    MainWindow& window = open();
    window.set_view(ViewMode::SETTINGS);
    const std::string old_toolbar = window.toolbar().path();
    const std::string old_sidebar = window.sidebar().path();
    const auto old_page = window.view(ViewMode::SETTINGS);
    const std::string menu = window.menu();
    window.set_view(ViewMode::DASHBOARD);
    window.set_view(ViewMode::SETTINGS);

    // The toolbar's theme button destroys the very toolbar it sits in.
    gui::click(window.toolbar().theme_button()->path());

    EXPECT_EQ(window.theme().mode(), ThemeMode::Dark);
    EXPECT_EQ(settings_.theme_mode, "dark") << "in memory; written when the window closes";
    EXPECT_FALSE(exists(old_toolbar));
    EXPECT_FALSE(exists(old_sidebar));
    EXPECT_EQ(tk::call(root_, "cget", "-menu").str(), menu);
    EXPECT_EQ(window.active_mode(), ViewMode::SETTINGS);
    EXPECT_NE(window.view(ViewMode::SETTINGS), old_page) << "a new page in the new colours";
    EXPECT_THAT(window.cached_modes(), ElementsAre(ViewMode::SETTINGS));
    EXPECT_EQ(tk::call(window.view(ViewMode::SETTINGS)->path(), "cget", "-bg").str(),
              palette(ThemeMode::Dark).bg);
    EXPECT_EQ(marked_button(), ViewMode::SETTINGS);
    EXPECT_EQ(status_message(), "Tema: dark");
    EXPECT_EQ(status_summary(), "Belum ada proyek");
    EXPECT_TRUE(window.toolbar().placeholder_active());

    // The shortcuts, bound once on the root, reach the new widgets.
    gui::key(window.content(), "<Control-b>");
    EXPECT_TRUE(window.sidebar().collapsed());
    gui::key(window.content(), "<Control-f>");
    EXPECT_EQ(tk::call("focus").str(), window.toolbar().search_entry());
    gui::key(window.content(), "<Control-Key-1>");
    EXPECT_EQ(window.active_mode(), ViewMode::DASHBOARD);

    // The menu's theme entries; the theme in use still rebuilds.
    const std::string view_menu_path = view_menu();
    const std::string theme_menu = tk::call(view_menu_path, "entrycget", "Tema", "-menu").str();
    const std::string dark_sidebar = window.sidebar().path();
    tk::call(theme_menu, "invoke", "Gelap");
    update();
    EXPECT_NE(window.sidebar().path(), dark_sidebar);
    EXPECT_EQ(window.theme().mode(), ThemeMode::Dark);
    tk::call(theme_menu, "invoke", "Terang");
    update();
    EXPECT_EQ(window.theme().mode(), ThemeMode::Light);
    EXPECT_EQ(status_message(), "Tema: light");
    EXPECT_EQ(window.active_mode(), ViewMode::DASHBOARD);
}

// What a user's mouse does on the menu bar: presses and releases button 1
// on each entry of `labels` in turn, from the bar's entry down the
// cascades, in the clones that Tk shows for the bar and its menus.
void choose_from_menu_bar(const std::string& toplevel, const std::vector<std::string>& labels) {
    std::string menu;
    for (const std::string& child : tk::call("winfo", "children", toplevel).strings())
        if (tk::call("winfo", "class", child).str() == "Menu" &&
            tk::call(child, "cget", "-type").str() == "menubar")
            menu = child;
    ASSERT_FALSE(menu.empty()) << "no menu bar on " << toplevel;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const bool bar = i == 0;
        const int x =
            bar ? static_cast<int>(tk::call(menu, "xposition", labels[i]).to_int()) + 5 : 10;
        const int y = bar ? winfo("height", menu) / 2
                          : static_cast<int>(tk::call(menu, "yposition", labels[i]).to_int()) + 5;
        for (const char* event : {"<Enter>", "<Motion>", "<ButtonPress-1>", "<ButtonRelease-1>"})
            tk::call("event", "generate", menu, event, "-x", x, "-y", y);
        update();
        if (i + 1 < labels.size()) {
            menu = tk::call(menu, "entrycget", labels[i], "-menu").str();
            ASSERT_EQ(winfo("ismapped", menu), 1) << labels[i] << " opened no menu";
        }
    }
}

// A key pressed on the keyboard: the application has the keyboard, and Tk
// hands the key to whichever of its windows holds the focus.
void press_key(const std::string& toplevel, const std::string& sequence) {
    tk::call("event", "generate", toplevel, sequence);
    update();
}

// Keys typed right after a command from the menu bar, and after the
// toolbar's theme button, reach the main window: after a click into the
// Dasbor's table and a page switch, the focus that Tk's menu gives back
// lies on a hidden table.
TEST_F(MainWindowTest, TheShortcutsWorkAtOnceAfterAMenuCommandOrTheThemeButton) {
    service().create_project({.name = "Proyek Kami"});
    MainWindow& window = open();
    tk::call("focus", "-force", root_);
    update();

    struct Route {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Route> routes{
        {"Tema, Gelap",
         [&] {
             choose_from_menu_bar(root_, {"Tampilan", "Tema", "Gelap"});
         }},
        {"Tema, Terang",
         [&] {
             choose_from_menu_bar(root_, {"Tampilan", "Tema", "Terang"});
         }},
        {"Tampilan, Matriks",
         [&] {
             choose_from_menu_bar(root_, {"Tampilan", "Matriks & Kuadran"});
         }},
        {"Tampilan, left with Escape",
         [&] {
             choose_from_menu_bar(root_, {"Tampilan"});
             press_key(root_, "<Escape>");
         }},
        {"the moon button", [&] { gui::click(window.toolbar().theme_button()->path()); }},
    };
    struct Key {
        const char* sequence;
        std::function<bool()> worked;
    };
    const std::vector<Key> keys{
        {"<Control-Key-2>", [&] { return window.active_mode() == ViewMode::FACTOR; }},
        {"<Control-Key-7>", [&] { return window.active_mode() == ViewMode::RESULT; }},
        {"<F1>", [&] { return !dialogs_below(root_).empty(); }},
        {"<Control-f>", [&] { return tk::call("focus").str() == window.toolbar().search_entry(); }},
        {"<Control-b>", [&] { return window.sidebar().collapsed(); }},
    };
    for (const Route& route : routes) {
        for (const Key& key : keys) {
            SCOPED_TRACE(std::string(route.name) + ", then " + key.sequence);
            for (const std::string& dialog : dialogs_below(root_))
                tk::call("destroy", dialog);
            if (window.sidebar().collapsed()) window.sidebar().toggle();
            const auto button = [&](ViewMode mode) {
                for (const auto& [shown, made] : window.sidebar().buttons())
                    if (shown == mode) return made->path();
                return std::string();
            };
            gui::click(button(ViewMode::DASHBOARD));
            const auto dashboard =
                std::dynamic_pointer_cast<DashboardView>(window.view(ViewMode::DASHBOARD));
            ASSERT_TRUE(dashboard);
            const std::string tree = dashboard->table().tree();
            gui::click(tree, 20, winfo("height", tree) - 10);
            ASSERT_EQ(tk::call("focus").str(), tree) << "the table took the focus";
            gui::click(button(ViewMode::ASSESSMENT));
            ASSERT_EQ(window.active_mode(), ViewMode::ASSESSMENT);

            route.run();
            press_key(root_, key.sequence);
            EXPECT_TRUE(key.worked()) << "the focus is on " << tk::call("focus").str();
        }
    }
}

TEST_F(MainWindowTest, AnOpenDialogOutlivesAThemeChange) {
    MainWindow& window = open();
    window.show_about();
    update();
    const std::vector<std::string> about = dialogs_titled(root_, "Tentang Tralvo");
    ASSERT_THAT(about, SizeIs(1));
    window.toggle_theme();
    EXPECT_TRUE(exists(about[0]));
    EXPECT_EQ(tk::grab_current(), about[0]);
}

}  // namespace
}  // namespace tralvo::presentation::main_window_test

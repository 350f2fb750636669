// The four parts together in one window, laid out as the main window lays
// them out, in both themes with the sidebar expanded and collapsed. The
// test checks where each part stands; with TRALVO_SHOT_DIR set it also
// writes screenshots there, for people to look at.

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/chrome/menu.hpp"
#include "tralvo/presentation/chrome/sidebar.hpp"
#include "tralvo/presentation/chrome/status_bar.hpp"
#include "tralvo/presentation/chrome/toolbar.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "chrome_fixture.hpp"
#include "support/gui/input.hpp"
#include "support/gui/screenshot.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

using gui::winfo;

// Builds the toolbar, status bar, sidebar and a sample page inside one 1000 by 640 window and
// compares the places Tk reports with those the layout should give. The window and its menu bar
// are made once per test in SetUp, while everything under root_ is built anew for each theme,
// after the theme has been applied. Within a theme the expanded state is measured first, then the
// same sidebar is toggled and measured again. The second test needs only the menu bar and opens
// two of its menus.
constexpr int kWidth = 1000;
constexpr int kHeight = 640;

// 09:05 today, local time.
std::chrono::system_clock::time_point clock_at_9_05() {
    // Only the hour and minute are replaced, so the date and the seconds are those of the run. The
    // status bar therefore stamps 09:05 in every screenshot, whenever it is taken.
    std::time_t now = std::time(nullptr);
    std::tm when = *std::localtime(&now);
    when.tm_hour = 9;
    when.tm_min = 5;
    return std::chrono::system_clock::from_time_t(std::mktime(&when));
}

class ChromeTogetherTest : public ChromeTest {
  protected:
    // The window must exist before its geometry is set and before the menu bar is built under it.
    void SetUp() override {
        ChromeTest::SetUp();
        tk::call("toplevel", window_, "-bg", theme_.colors().bg);
        tk::call("wm", "geometry", window_,
                 std::to_string(kWidth) + "x" + std::to_string(kHeight) + "+0+0");
        // Handlers that do nothing are enough, since no test here invokes a menu entry.
        MenuCommands commands;
        commands[MenuCommand::Exit] = [] {};
        commands[MenuCommand::ViewFactor] = [] {};
        commands[MenuCommand::ThemeDark] = [] {};
        tk::call(window_, "configure", "-menu", MenuBar(window_, commands).build());
    }

    // What the main window builds on every layout: toolbar at the top,
    // status bar at the bottom, then the body with the sidebar and the page.
    void build_layout() {
        const Palette& c = theme_.colors();
        // One frame holds the whole layout, so destroying it clears everything for the next theme
        // and leaves the window and its menu bar standing.
        root_ = frame(window_, {.bg = c.bg});
        pack(root_, {.fill = Fill::Both, .expand = true});
        toolbar_ = tk::create<Toolbar>(
            root_, theme_,
            ToolbarCommands{{ToolbarCommand::Refresh, [] {}}, {ToolbarCommand::ToggleTheme, [] {}}},
            [](const std::string&) {});
        // Tk's packer hands out space in packing order. The toolbar and the status bar go first to
        // claim strips across the full width; the body then takes what is left between them.
        pack(toolbar_->path(), {.side = Side::Top, .fill = Fill::X});
        status_ = tk::create<StatusBar>(root_, clock_at_9_05);
        pack(status_->path(), {.side = Side::Bottom, .fill = Fill::X});
        const std::string body = frame(root_, {.bg = c.bg});
        pack(body, {.side = Side::Top, .fill = Fill::Both, .expand = true});
        sidebar_ = tk::create<Sidebar>(body, theme_, [](domain::ViewMode) {});
        // Packed before the page, so the page begins where the sidebar ends and gains the width
        // that a collapse frees.
        pack(sidebar_->path(), {.side = Side::Left, .fill = Fill::Y});
        page_ = themed_frame(body, FrameStyle::Page, {.padx = 24, .pady = 20});
        pack(page_, {.side = Side::Left, .fill = Fill::Both, .expand = true});
        pack(themed_label(page_, TextStyle::Title, "Faktor"), {.anchor = Anchor::W});
        pack(themed_label(page_, TextStyle::Subtitle, "Faktor internal dan eksternal proyek"),
             {.anchor = Anchor::W, .pady = {4, 0}});

        sidebar_->set_active(domain::ViewMode::FACTOR);
        sidebar_->set_summary("Strategi Kopi Nusantara Sejahtera\nAgresif (SO)");
        status_->set_message("Halaman: Faktor");
        status_->set_summary("12 faktor \u00b7 2 ahli \u00b7 IFAS 2.50 \u00b7 EFAS 2.92");
        status_->mark_autosave();
        // Tk works out sizes and places in its event loop, so winfo would give stale numbers
        // without this.
        gui::update();
    }

    void shoot(const std::string& name) {
        gui::shoot_if_asked(window_, "chrome-" + name, gui::Framing::WithMenuBar);
    }

    const std::string window_ = ".chrome";
    std::string root_;
    std::string page_;
    std::shared_ptr<Toolbar> toolbar_;
    std::shared_ptr<StatusBar> status_;
    std::shared_ptr<Sidebar> sidebar_;
};

TEST_F(ChromeTogetherTest, InBothThemesExpandedAndCollapsed) {
    // The window has to be laid out with its menu bar before its position means anything.
    gui::update();
    EXPECT_GT(winfo("rooty", window_), 0) << "the menu bar stands above the window";
    for (const ThemeMode mode : THEME_MODES) {
        SCOPED_TRACE(std::string(code(mode)));
        theme_.apply(mode);
        build_layout();
        // The order matters: a new sidebar starts expanded, and the second round toggles that same
        // one.
        for (const bool collapsed : {false, true}) {
            SCOPED_TRACE(collapsed ? "collapsed" : "expanded");
            if (collapsed) {
                // The collapsed round also shows a search text in the toolbar. Focus then moves to
                // the page, so the entry is left filled but not active.
                gui::focus_on(toolbar_->search_entry());
                gui::type(toolbar_->search_entry(), "pasar");
                gui::focus_on(page_);
                sidebar_->toggle();
                gui::update();
            }
            const int width = winfo("width", root_);
            const int height = winfo("height", root_);
            // The page gets the rest of the window: 1000 - 200 = 800 pixels when expanded, 1000 -
            // 56 = 944 when collapsed.
            const int sidebar = collapsed ? 56 : 200;
            EXPECT_EQ(width, kWidth);
            EXPECT_EQ(winfo("y", toolbar_->path()), 0);
            EXPECT_EQ(winfo("width", toolbar_->path()), width);
            EXPECT_EQ(winfo("y", status_->path()) + winfo("height", status_->path()), height);
            EXPECT_EQ(winfo("width", status_->path()), width);
            EXPECT_EQ(winfo("x", sidebar_->path()), 0);
            EXPECT_EQ(winfo("width", sidebar_->path()), sidebar);
            EXPECT_EQ(winfo("x", page_), sidebar);
            EXPECT_EQ(winfo("width", page_), width - sidebar);
            // The sidebar lies in the body and the status bar in root_, so their y values have
            // different origins. Screen coordinates make them comparable.
            EXPECT_EQ(winfo("rooty", sidebar_->path()) + winfo("height", sidebar_->path()),
                      winfo("rooty", status_->path()))
                << "the sidebar runs down to the status bar";
            shoot(std::string(code(mode)) + (collapsed ? "-collapsed" : "-expanded"));
        }
        // A theme change rebuilds everything but the menu bar.
        tk::call("destroy", root_);
        // The windows of these widgets went with root_, so the pointers are dropped before
        // build_layout fills them again.
        toolbar_.reset();
        status_.reset();
        sidebar_.reset();
    }
}

TEST_F(ChromeTogetherTest, TheViewAndHelpMenusOpened) {
    // SetUp keeps no copy of the menu bar's path, so it is read back from the window.
    const std::string bar = tk::call(window_, "cget", "-menu").str();
    for (const char* name : {"Tampilan", "Bantuan"}) {
        // Tk finds a menu entry by its label, and the entry's -menu option names the submenu to
        // post.
        const std::string menu = tk::call(bar, "entrycget", name, "-menu").str();
        tk::call(menu, "post", 40, 60);
        gui::update();
        EXPECT_EQ(winfo("ismapped", menu), 1);
        gui::shoot_if_asked(menu, "chrome-menu-" + std::string(name));
        // Closed before the next round, so that one menu is open at a time.
        tk::call(menu, "unpost");
        gui::update();
    }
}

}  // namespace
}  // namespace tralvo::presentation

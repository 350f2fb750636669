// The main window as construction leaves it: the window's title, size and
// close protocol, the frames in their packing order, the Dasbor page with
// its status text and summary, the stored theme and size, and the silent
// update check at start only when the settings ask for it.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/config/constants.hpp"
#include "tralvo/presentation/views/dashboard_view.hpp"
#include "tralvo/presentation/views/result_view.hpp"

#include "main_window_fixture.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"

namespace tralvo::presentation::main_window_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Returns the value of one option from `pack info`, whose answer is a flat list of option and
// value in turn, such as "-side bottom -padx 20". The names sit at the even places, hence the step
// of two. An option that is not listed gives an empty string.
std::string pack_option(const std::string& window, const char* option) {
    const std::vector<std::string> info = tk::call("pack", "info", window).strings();
    // Writing the bound as i + 1 < size keeps info[i + 1] inside the list and also copes with an
    // empty answer, where size() - 1 would wrap round to a huge number.
    for (std::size_t i = 0; i + 1 < info.size(); i += 2)
        if (info[i] == option) return info[i + 1];
    return {};
}

TEST_F(MainWindowTest, DefaultSettingsGiveTheWindowTitledTralvoOnTheDasborPage) {
    MainWindow& window = open();

    EXPECT_EQ(tk::call("wm", "title", root_).str(), "Tralvo");
    EXPECT_EQ(winfo("width", root_), 1100);
    EXPECT_EQ(winfo("height", root_), 720);
    // `wm minsize` answers with a list of two numbers, width first, so it is compared as two
    // strings.
    EXPECT_EQ(tk::call("wm", "minsize", root_).strings(),
              (std::vector<std::string>{"1040", "700"}));
    // Only the presence of a handler is checked here, as its text is a generated Tcl command; what
    // closing does is tested with the stored sizes below.
    EXPECT_FALSE(tk::call("wm", "protocol", root_, "WM_DELETE_WINDOW").str().empty());
    EXPECT_EQ(tk::call(root_, "cget", "-menu").str(), window.menu());
    EXPECT_EQ(window.theme().mode(), ThemeMode::Light);

    // Toolbar on top, the status bar packed before the body, the sidebar
    // left of the content area, the page inside it with its margins.
    EXPECT_THAT(packed(root_), ElementsAre(window.root_frame()));
    EXPECT_THAT(packed(window.root_frame()),
                ElementsAre(window.toolbar().path(), window.status().path(), window.body()));
    // The packer gives each window its share of the space that is still left, in packing order.
    // With the status bar packed before the body, a window that gets too low takes the height from
    // the body and the bar stays whole.
    EXPECT_EQ(pack_option(window.status().path(), "-side"), "bottom");
    EXPECT_THAT(packed(window.body()), ElementsAre(window.sidebar().path(), window.content()));
    const auto dashboard = window.view(ViewMode::DASHBOARD);
    ASSERT_TRUE(dashboard);
    EXPECT_THAT(packed(window.content()), ElementsAre(dashboard->path()));
    EXPECT_EQ(pack_option(dashboard->path(), "-padx"), "20");
    EXPECT_EQ(pack_option(dashboard->path(), "-pady"), "16");
    // Both sides are screen coordinates: the bar's top plus its height must equal the top of the
    // toplevel plus the 720 pixels checked above.
    EXPECT_EQ(winfo("rooty", window.status().path()) + winfo("height", window.status().path()),
              winfo("rooty", root_) + 720)
        << "the status bar sits on the window's bottom edge";

    EXPECT_EQ(window.active_mode(), ViewMode::DASHBOARD);
    // Only the page shown at start has been built; the others are made when they are first asked
    // for.
    EXPECT_THAT(window.cached_modes(), ElementsAre(ViewMode::DASHBOARD));
    EXPECT_EQ(marked_button(), ViewMode::DASHBOARD);
    EXPECT_EQ(status_message(), "Halaman: Dasbor");
    EXPECT_EQ(status_summary(), "Belum ada proyek");
    EXPECT_EQ(sidebar_summary(), "Belum ada proyek aktif");
    EXPECT_EQ(autosave_text(), "");
    EXPECT_FALSE(window.startup_check_pending());
    EXPECT_THAT(threads_, IsEmpty()) << "no usage ping is due and no check was asked for";
}

// Width and height are held to the minimum separately. 800x600 is raised on both sides to
// 1040x700, 1200x800 stays as it is, and 900x760 gets only its width raised, to 1040x760.
TEST_F(MainWindowTest, TheStoredSizeIsRequestedAndTheMinimumSizeHoldsBelowIt) {
    struct Case {
        std::pair<int, int> stored;
        std::pair<int, int> shown;
    };
    for (const Case& c : {Case{{800, 600}, {1040, 700}}, Case{{1200, 800}, {1200, 800}},
                          Case{{900, 760}, {1040, 760}}}) {
        SCOPED_TRACE(std::to_string(c.stored.first) + "x" + std::to_string(c.stored.second));
        settings_.window_size = c.stored;
        open();
        EXPECT_EQ(winfo("width", root_), c.shown.first);
        EXPECT_EQ(winfo("height", root_), c.shown.second);
        // The old window goes before the next pass: open() constructs the new MainWindow before
        // its assignment to window_ would drop the previous one, so without this two would live at
        // once.
        window_.reset();
    }
}

// The sample's figures on the cards of the Dasbor and of the Hasil page,
// with the window at its least size and the sidebar open: each label has
// the room its text asks for.
TEST_F(MainWindowTest, EveryCardFigureIsWholeAtTheLeastSizeInBothThemes) {
    // The project is created before the window opens, so the cards have figures to show from the
    // first page on.
    application::create_sample_project(service());
    settings_.window_size = config::WINDOW_MIN_SIZE;
    MainWindow& window = open();
    for (const ThemeMode mode : THEME_MODES) {
        window.set_theme(mode);
        for (const ViewMode page : {ViewMode::DASHBOARD, ViewMode::RESULT}) {
            window.set_view(page);
            update();
            SCOPED_TRACE(std::string(code(mode)) + " " + std::string(domain::code(page)));
            // The conditions of the measurement: in a wider window, or with the sidebar folded
            // away, the cards would get more room and the check on the figures would prove less.
            ASSERT_EQ(winfo("width", root_), config::WINDOW_MIN_SIZE.first);
            ASSERT_FALSE(window.sidebar().collapsed());
            std::vector<const StatCard*> cards;
            // The initializer runs for both pages, but the branch is chosen by `page` alone; the
            // pointer is tested by the assertion inside.
            if (const auto dashboard =
                    std::dynamic_pointer_cast<DashboardView>(window.view(ViewMode::DASHBOARD));
                page == ViewMode::DASHBOARD) {
                ASSERT_TRUE(dashboard);
                cards = {&dashboard->factor_card(), &dashboard->expert_card(),
                         &dashboard->ifas_card(), &dashboard->efas_card()};
            } else {
                const auto result =
                    std::dynamic_pointer_cast<ResultView>(window.view(ViewMode::RESULT));
                ASSERT_TRUE(result);
                cards = {&result->ifas_card(), &result->efas_card(), &result->x_card(),
                         &result->y_card()};
            }
            for (const StatCard* card : cards) {
                const std::string figure = card->value_label();
                SCOPED_TRACE(text_of(figure));
                // A dash in place of a figure is so narrow that it would fit on any card, and the
                // width check below would then pass without showing anything.
                EXPECT_NE(text_of(figure), "\u2014") << "a figure is shown";
                // `reqwidth` is the width the label asks for to show its whole text, `width` the
                // one the layout gave it. A label given less than it asks for cuts its text.
                EXPECT_LE(winfo("reqwidth", figure), winfo("width", figure)) << "nothing cut off";
            }
        }
    }
}

// A size stored on a larger screen, or by hand up to the largest that Tk
// takes, opens a window no larger than the screen (Windows takes the frame
// and the menu bar off the height as well); settings.json keeps the stored
// size until the window closes with its own.
TEST_F(MainWindowTest, AStoredSizeLargerThanTheScreenIsShrunkToItUntilTheWindowCloses) {
    struct Case {
        std::pair<int, int> stored;
        // Which sides are expected to be shrunk; a side that is not marked must keep its stored
        // value exactly.
        bool too_wide, too_high;
    };
    // The sides are limited separately: 1200x5000 keeps its width of 1200, and 5000x800 keeps its
    // height of 800. The screen the tests run on therefore needs room for a window of 1200x800.
    for (const Case& c : {Case{{32767, 32767}, true, true}, Case{{1200, 5000}, false, true},
                          Case{{5000, 800}, true, false}}) {
        SCOPED_TRACE(std::to_string(c.stored.first) + "x" + std::to_string(c.stored.second));
        settings_.window_size = c.stored;
        // Written out first, so that the file holds the oversized value and the comparison after
        // open() has something to compare with.
        settings_.save();
        const auto file_before = test_support::TempHome::read(settings_file());
        open();
        const int screen_width = winfo("screenwidth", root_);
        const int screen_height = winfo("screenheight", root_);
        // Read while the window still exists; after the close request these two numbers are what
        // the file has to hold.
        const int width = winfo("width", root_);
        const int height = winfo("height", root_);
        // The shrunk size depends on the screen and the platform, so only its upper limit can be
        // checked, while a side that fits is compared exactly.
        if (c.too_wide) {
            EXPECT_LE(width, screen_width);
        } else {
            EXPECT_EQ(width, c.stored.first);
        }
        if (c.too_high) {
            EXPECT_LE(height, screen_height);
        } else {
            EXPECT_EQ(height, c.stored.second);
        }
        // Shrinking concerns the window alone: neither the settings object nor the file may take
        // over the smaller size at start, or a later start on a larger screen could not use the
        // stored one.
        EXPECT_EQ(settings_.window_size, c.stored);
        EXPECT_EQ(test_support::TempHome::read(settings_file()), file_before)
            << "nothing written at start";

        gui::close_request(root_);
        const nlohmann::json stored =
            nlohmann::json::parse(test_support::TempHome::read(settings_file()).value_or("{}"));
        EXPECT_EQ(stored["window_size"], nlohmann::json::array({width, height}))
            << "the size at exit";
        window_.reset();
    }
}

// set_theme is never called here, so the dark colours can only come from the stored setting, read
// during construction. The outer frame, the content area and the page are checked separately
// because each has a background of its own.
TEST_F(MainWindowTest, AStoredDarkThemeIsInForceBeforeTheFirstWidget) {
    settings_.theme_mode = "dark";
    MainWindow& window = open();
    const Palette& dark = palette(ThemeMode::Dark);
    EXPECT_EQ(window.theme().mode(), ThemeMode::Dark);
    EXPECT_EQ(tk::call(window.root_frame(), "cget", "-bg").str(), dark.bg);
    EXPECT_EQ(tk::call(window.content(), "cget", "-bg").str(), dark.bg);
    EXPECT_EQ(tk::call(window.view(ViewMode::DASHBOARD)->path(), "cget", "-bg").str(), dark.bg);
}

// A project without factors has 0.00 on both axes and still gets a quadrant, Agresif (SO), so the
// sidebar has two lines even for an empty project.
TEST_F(MainWindowTest, TheActiveProjectIsSummedUpInTheStatusBarAndTheSidebar) {
    service().create_project({.name = "Proyek Kopi"});
    MainWindow& window = open();
    EXPECT_EQ(status_summary(), "0 faktor \u00b7 0 ahli \u00b7 IFAS 0.00 \u00b7 EFAS 0.00");
    EXPECT_EQ(sidebar_summary(), "Proyek Kopi\nAgresif (SO)");
    EXPECT_EQ(window.active_mode(), ViewMode::DASHBOARD);
}

TEST_F(MainWindowTest, TheSilentCheckIsScheduledAtStartOnlyWhenTheSettingsAskForIt) {
    // Turns back on what SetUp switched off for the other tests.
    settings_.auto_check_update = true;
    MainWindow& window = open();
    // open() has already run the event loop once, and the check is still waiting: drawing the
    // window alone does not start it.
    EXPECT_TRUE(window.startup_check_pending());
    EXPECT_THAT(threads_, IsEmpty()) << "not before the page was shown and the delay passed";
    // The start_thread of options() records the name and drops the work, so what is awaited is the
    // request for a thread, and no check really runs.
    ASSERT_TRUE(gui::wait_until([&] { return !threads_.empty(); }, std::chrono::seconds(5)));
    EXPECT_THAT(threads_, ElementsAre("update-check"));
    EXPECT_FALSE(window.startup_check_pending());
    EXPECT_EQ(status_message(), "Halaman: Dasbor") << "a silent check says nothing while it runs";
}

}  // namespace
}  // namespace tralvo::presentation::main_window_test

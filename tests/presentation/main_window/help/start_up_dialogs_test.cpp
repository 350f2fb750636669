// The start-up dialogs across starts of one installation: the first start
// shows About after 300 ms and no reminder, the second the reminder after
// 900 ms, later starts neither. A start quit at once shows nothing and
// leaves its marks; an unwritable marker still starts; a count of 2 or more
// shows nothing and counts nothing more.

#include "tralvo/presentation/main_window/help/start_up_dialogs.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/config/settings.hpp"
#include "tralvo/presentation/main_window/help/about_dialog.hpp"
#include "tralvo/presentation/main_window/help/donation_dialog.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "help_dialog_fixture.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/temp_home.hpp"

namespace tralvo::presentation {
namespace {

namespace fs = std::filesystem;
namespace gui = test_support::gui;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What a main window holds for the start-up dialogs, built the way the main
// window builds them. Everything lives on the heap and goes with the window,
// so a timer that outlived it would touch freed memory.
struct FakeMainWindow {
    explicit FakeMainWindow(const config::AppSettings& settings, std::vector<std::string>& log)
        : theme(std::make_unique<Theme>(".")),
          host(std::make_unique<DialogHost>(
              DialogHost{.root = ".", .theme = *theme, .open = [](std::string_view) {}})),
          start_up(std::make_unique<StartUpDialogs>(
              ".", settings,
              StartUpDialogs::Actions{.show_about =
                                          [this, &log] {
                                              log.push_back("about");
                                              show_about(*host);
                                          },
                                      .show_donation_nag =
                                          [this, &log] {
                                              log.push_back("nag");
                                              show_donation_nag(*host);
                                          }})) {
        theme->apply(ThemeMode::Light);
    }

    // What the main window's construction does once the Dasbor shows.
    void start(const config::AppSettings& settings) {
        start_up->maybe_show_about_on_first_run();
        settings.record_use();
        start_up->maybe_show_donation_nag();
    }

    std::unique_ptr<Theme> theme;
    std::unique_ptr<DialogHost> host;
    std::unique_ptr<StartUpDialogs> start_up;
};

// What one start showed.
struct StartOutcome {
    bool about_shown_on_start = false;
    std::optional<Clock::duration> about_after;
    std::optional<Clock::duration> nag_after;
    std::vector<std::string> titles;  // of the dialogs open at the end
    std::int64_t count_after = 0;
    bool marker_after = false;
};

class StartUpDialogsTest : public HelpDialogTest {
  protected:
    fs::path app_data() const { return home_.app_data_base() / "Tralvo"; }

    // One start: the steps, then 1.2 s of the event loop, then the dialogs
    // are closed and the window goes.
    StartOutcome run_start() {
        config::AppSettings settings;
        std::vector<std::string> log;
        StartOutcome outcome;
        {
            FakeMainWindow window(settings, log);
            const Clock::time_point started = Clock::now();
            window.start(settings);
            outcome.about_shown_on_start = window.start_up->about_shown_on_start();
            EXPECT_TRUE(gui::open_toplevels().empty()) << "nothing opens during construction";
            std::size_t seen = 0;
            gui::wait_until(
                [&] {
                    for (; seen < log.size(); ++seen)
                        (log[seen] == "about" ? outcome.about_after : outcome.nag_after) =
                            Clock::now() - started;
                    return false;
                },
                1200ms);
            for (const std::string& top : gui::open_toplevels()) {
                outcome.titles.push_back(title_of(top));
                tk::call("destroy", top);
            }
        }
        tk::Runtime::current().update();
        outcome.count_after = settings.donation_nag_count();
        outcome.marker_after = settings.first_run_done();
        return outcome;
    }

    test_support::TempHome home_;
};

TEST_F(StartUpDialogsTest, AFreshInstallationShowsAboutFirstThenTheReminderOnceThenNothing) {
    const StartOutcome first = run_start();
    EXPECT_TRUE(first.about_shown_on_start);
    ASSERT_TRUE(first.about_after);
    EXPECT_GE(*first.about_after, 300ms);
    EXPECT_FALSE(first.nag_after) << "counted, not shown";
    EXPECT_EQ(first.titles, std::vector<std::string>{"Tentang Tralvo"});
    EXPECT_EQ(first.count_after, 1);
    EXPECT_TRUE(first.marker_after);

    const StartOutcome second = run_start();
    EXPECT_FALSE(second.about_shown_on_start);
    EXPECT_FALSE(second.about_after);
    ASSERT_TRUE(second.nag_after);
    EXPECT_GE(*second.nag_after, 900ms);
    EXPECT_EQ(second.titles, std::vector<std::string>{"Dukung Tralvo"});
    EXPECT_EQ(second.count_after, 2);

    for (int start = 3; start <= 4; ++start) {
        const StartOutcome later = run_start();
        EXPECT_FALSE(later.about_after || later.nag_after) << "start " << start;
        EXPECT_TRUE(later.titles.empty()) << "start " << start;
        EXPECT_EQ(later.count_after, 2) << "start " << start;
    }
}

TEST_F(StartUpDialogsTest, QuittingWithin300MsShowsNothingAndTheNextStartShowsTheReminder) {
    {
        config::AppSettings settings;
        std::vector<std::string> log;
        auto window = std::make_unique<FakeMainWindow>(settings, log);
        window->start(settings);
        EXPECT_TRUE(window->start_up->about_pending());
        tk::Runtime::current().update();
        window.reset();  // the main window's teardown
        gui::wait_until([] { return false; }, 1200ms);
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(gui::open_toplevels().empty());
        EXPECT_TRUE(settings.first_run_done()) << "written before the dialog was due";
        EXPECT_EQ(settings.donation_nag_count(), 1);
    }
    const StartOutcome next = run_start();
    EXPECT_FALSE(next.about_after);
    ASSERT_TRUE(next.nag_after);
    EXPECT_EQ(next.titles, std::vector<std::string>{"Dukung Tralvo"});
}

TEST_F(StartUpDialogsTest, AMarkerThatCannotBeWrittenMakesEveryStartAFirstStart) {
    // The marker's name points into a folder that does not exist, so it can
    // neither be seen nor created; the usage state beside it still works.
    fs::create_directories(app_data());
    std::error_code error;
    fs::create_symlink(home_.path() / "missing" / "marker", app_data() / ".first_run_done", error);
    if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();

    for (const std::int64_t count : {1, 2, 2}) {
        const StartOutcome start = run_start();
        EXPECT_TRUE(start.about_after) << "About at every start";
        EXPECT_FALSE(start.nag_after) << "the reminder never shows";
        EXPECT_EQ(start.titles, std::vector<std::string>{"Tentang Tralvo"});
        EXPECT_FALSE(start.marker_after);
        EXPECT_EQ(start.count_after, count) << "counted while the limit allows";
    }
}

TEST_F(StartUpDialogsTest, AnApplicationDataFolderThatCannotBeMadeStillStarts) {
    test_support::TempHome::write(app_data(), "a file where the folder belongs");
    const StartOutcome start = run_start();
    EXPECT_TRUE(start.about_after);
    EXPECT_EQ(start.titles, std::vector<std::string>{"Tentang Tralvo"});
    EXPECT_EQ(start.count_after, 0);
}

TEST_F(StartUpDialogsTest, TheStoredCountDecidesTheReminderOnceTheMarkerExists) {
    struct Case {
        std::optional<std::string> state;  // the usage state's text; none: no file
        bool shown;
        std::int64_t count_after;
    };
    const Case cases[] = {
        {std::nullopt, true, 1},
        {R"({"nag": 0})", true, 1},
        {R"({"nag": 1, "uses": 4})", true, 2},
        {R"({"nag": "dua"})", true, 1},
        {"not json", true, 1},
        {R"({"nag": 2})", false, 2},
        {R"({"nag": 7})", false, 7},
    };
    for (const Case& c : cases) {
        fs::remove_all(app_data());
        test_support::TempHome::write(app_data() / ".first_run_done", "");
        if (c.state) test_support::TempHome::write(app_data() / ".usage_ping", *c.state);
        config::AppSettings settings;
        std::vector<std::string> log;
        FakeMainWindow window(settings, log);
        window.start(settings);
        const std::string label = c.state.value_or("no usage state");
        EXPECT_FALSE(window.start_up->about_shown_on_start()) << label;
        EXPECT_FALSE(window.start_up->about_pending()) << label;
        EXPECT_EQ(window.start_up->donation_nag_pending(), c.shown) << label;
        EXPECT_EQ(settings.donation_nag_count(), c.count_after) << label;
    }
}

}  // namespace
}  // namespace tralvo::presentation

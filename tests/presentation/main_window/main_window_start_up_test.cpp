// The start-up dialogs and the usage ping as the real main window runs them:
// the first start of an installation schedules About after its first page
// was shown and starts the ping; the second brings the reminder.

#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/presentation/main_window/help/about_dialog.hpp"
#include "tralvo/presentation/main_window/help/donation_dialog.hpp"

#include "main_window_fixture.hpp"
#include "support/gui/modal_runner.hpp"

namespace tralvo::presentation::main_window_test {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

class FirstStartTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A fresh installation: no marker, no usage state.
        fs::remove(settings_.first_run_flag());
        fs::remove(settings_.usage_state_file());
    }
};

// What a start schedules is checked before the window is drawn: drawing
// runs the event loop, and on a slow machine (wine under load) it can take
// longer than About's 300 ms.
TEST_F(FirstStartTest, TheFirstStartShowsAboutOverTheDasborPageAndStartsTheUsagePing) {
    MainWindow& window = open(std::nullopt, false);
    EXPECT_TRUE(settings_.first_run_done()) << "the marker is written at once";
    EXPECT_TRUE(window.start_up_dialogs().about_shown_on_start());
    EXPECT_TRUE(window.start_up_dialogs().about_pending());
    EXPECT_FALSE(window.start_up_dialogs().donation_nag_pending());
    EXPECT_EQ(settings_.donation_nag_count(), 1) << "counted, not shown";
    EXPECT_THAT(threads_, ElementsAre("usage-report"));
    EXPECT_THAT(dialogs_below(root_), SizeIs(0));

    ASSERT_TRUE(gui::wait_until([&] { return !dialogs_titled(root_, "Tentang Tralvo").empty(); }));
    const std::string about = dialogs_titled(root_, "Tentang Tralvo").at(0);
    EXPECT_TRUE(tk::widget_at<AboutDialog>(about));
    EXPECT_EQ(tk::grab_current(), about);
    EXPECT_EQ(window.active_mode(), ViewMode::DASHBOARD);
}

TEST_F(FirstStartTest, TheSecondStartShowsTheReminder) {
    open();
    window_.reset();  // the first start, closed at once
    threads_.clear();

    MainWindow& window = open(std::nullopt, false);
    EXPECT_FALSE(window.start_up_dialogs().about_shown_on_start());
    EXPECT_TRUE(window.start_up_dialogs().donation_nag_pending());
    ASSERT_TRUE(gui::wait_until([&] { return !dialogs_titled(root_, "Dukung Tralvo").empty(); }));
    EXPECT_TRUE(tk::widget_at<DonationDialog>(dialogs_titled(root_, "Dukung Tralvo").at(0)));
    EXPECT_EQ(settings_.donation_nag_count(), 2);
}

TEST_F(FirstStartTest, ClosingTheWindowBeforeTheDialogsOpenShowsNothing) {
    MainWindow& window = open(std::nullopt, false);
    EXPECT_TRUE(window.start_up_dialogs().about_pending());
    window.command_exit();
    window_.reset();
    gui::wait_until([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_THAT(dialogs_below("."), SizeIs(0));
}

}  // namespace
}  // namespace tralvo::presentation::main_window_test

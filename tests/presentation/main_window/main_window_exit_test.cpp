// Closing the main window: the preferences it stores (size, theme, active
// project) and when it keeps the stored size; and closing it while a page
// waits in its error dialog.

#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tralvo/presentation/views/dashboard_view.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "main_window_fixture.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"

namespace tralvo::presentation::main_window_test {
namespace {

using ::testing::HasSubstr;

// Reads the file afresh on each call, so a test sees what is on disk at that moment. A file not
// yet written gives a null value, which fails the comparisons with a stored size or theme;
// malformed text makes `parse` throw.
nlohmann::json stored_settings() {
    const auto text = test_support::TempHome::read(settings_file());
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

// Project A is made active after B has been created, so the expected id tells the active project
// apart from the one created last.
TEST_F(MainWindowTest, KeluarStoresTheSizeTheThemeAndTheActiveProjectAndClosesTheWindow) {
    const std::string id = service().create_project({.name = "Proyek A"})->id;
    service().create_project({.name = "Proyek B"});
    service().set_active_project(id);
    utils::LogCapture log;
    MainWindow& window = open();
    window.set_theme(ThemeMode::Dark);
    tk::call("wm", "geometry", root_, "1200x760");
    // Tk carries out a requested geometry while it handles events, so without this step the window
    // could close with its earlier size and 1200x760 would not be stored.
    update();

    // The cascade's path is looked up by its label, and `invoke` then runs the entry's command as
    // choosing it would.
    const std::string file_menu = tk::call(window.menu(), "entrycget", "Berkas", "-menu").str();
    tk::call(file_menu, "invoke", "Keluar");

    EXPECT_FALSE(exists(root_));
    const nlohmann::json stored = stored_settings();
    EXPECT_EQ(stored["window_size"], nlohmann::json::array({1200, 760}));
    EXPECT_EQ(stored["theme_mode"], "dark");
    EXPECT_EQ(stored["last_project_id"], id);
    EXPECT_TRUE(log.contains("Preferensi disimpan ke " + settings_file().string()));
}

// No project is created here, so the id must be written as JSON null. The theme and size expected
// are those of a start with nothing changed.
TEST_F(MainWindowTest, TheCloseButtonDoesTheSameAndNoActiveProjectIsStoredAsNull) {
    open();
    gui::close_request(root_);
    EXPECT_FALSE(exists(root_));
    const nlohmann::json stored = stored_settings();
    EXPECT_EQ(stored["window_size"], nlohmann::json::array({1100, 720}));
    EXPECT_EQ(stored["theme_mode"], "light");
    EXPECT_TRUE(stored["last_project_id"].is_null());
}

// Tk reports a width of 1 for a window it has not laid out yet, and storing that would lose the
// user's size. 1300x800 differs from the 1100x720 of the other tests, so a default written in its
// place would show.
TEST_F(MainWindowTest, AWindowThatReportsOnePixelKeepsTheStoredSize) {
    settings_.window_size = {1300, 800};
    MainWindow& window = open(std::nullopt, /*draw=*/false);
    ASSERT_EQ(winfo("width", root_), 1) << "not drawn yet";
    window.command_exit();
    EXPECT_EQ(stored_settings()["window_size"], nlohmann::json::array({1300, 800}));
}

// The check before closing also proves that the file was absent, so the "dark" read afterwards can
// only come from `command_exit`.
TEST_F(MainWindowTest, AThemeChangeReachesTheFileOnlyWhenTheWindowCloses) {
    open();
    window_->toggle_theme();
    EXPECT_FALSE(fs::exists(settings_file()));
    window_->command_exit();
    EXPECT_EQ(stored_settings()["theme_mode"], "dark");
}

// The pages' forms answered from a script, their messages shown for real,
// so that an error dialog waits in its own event loop.
class RealMessages final : public Dialogs {
  public:
    RealMessages(Theme& theme, std::shared_ptr<gui::ScriptedDialogs> script)
        : real_(theme), script_(std::move(script)) {}

    // Answered at once from the script, so the click goes on to saving without a form waiting on
    // the screen.
    std::optional<FormValues> open_form(const std::string& parent, const std::string& title,
                                        const std::vector<FieldSpec>& fields) override {
        return script_->open_form(parent, title, fields);
    }
    void show_error(const std::string& parent, const std::string& title,
                    const std::string& message) override {
        // Counted before the call, because `show_error` returns only when the dialog has gone,
        // while the test's timer reads the count during the wait.
        ++errors;
        real_.show_error(parent, title, message);
    }
    void show_info(const std::string& parent, const std::string& title,
                   const std::string& message) override {
        real_.show_info(parent, title, message);
    }
    bool ask_confirm(const std::string& parent, const std::string& title,
                     const std::string& message, const ConfirmOptions& options) override {
        return script_->ask_confirm(parent, title, message, options);
    }
    std::string ask_save_file(const tk::SaveFileRequest& request) override {
        return script_->ask_save_file(request);
    }
    std::string ask_open_file(const tk::OpenFileRequest& request) override {
        return script_->ask_open_file(request);
    }

    int errors = 0;

  private:
    TkDialogs real_;
    // Shared with the test, so answers queued after this object was built still reach it.
    std::shared_ptr<gui::ScriptedDialogs> script_;
};

TEST_F(MainWindowTest, TheWindowMayCloseWhileAPagesErrorDialogWaits) {
    // The dialogs go into the options before the window is opened, so they need a theme that
    // exists earlier than the window's own.
    Theme message_theme(".");
    message_theme.apply(ThemeMode::Light);
    auto dialogs = std::make_shared<RealMessages>(message_theme, dialogs_);
    MainWindowOptions with = options();
    with.dialogs = dialogs;
    MainWindow& window = open(std::move(with));
    auto dashboard = std::dynamic_pointer_cast<DashboardView>(window.view(ViewMode::DASHBOARD));
    ASSERT_TRUE(dashboard);
    // Copied as a string, since the test gives up its hold on the page before it clicks.
    const std::string new_button = dashboard->new_button().path();

    // The project file is damaged behind the program's back: saving fails.
    test_support::TempHome::write(working_folder() / "projects.json", "{");
    dialogs_->answer_form({{"name", "Proyek A"},
                           {"description", ""},
                           {"rating_scale", "1-4"},
                           {"aggregation_method", "aritmatik"},
                           {"weight_input_mode", "relatif"}});
    // While the error dialog waits, the window is closed (as the close
    // button does under a grab) and the main window object goes too.
    bool closed_inside = false;
    // Set before the click, which does not return while the dialog waits; the dialog's own event
    // loop runs the timer. With the dialog up, `errors` has gone from 0 to 1 and the flag becomes
    // true; had no error been shown by then, it would stay false and the test would fail.
    tk::Timer closing = tk::after(300, [&] {
        closed_inside = dialogs->errors == 1;
        gui::close_request(root_);
        // Destroys the main window object while the button's click is still being handled further
        // up the call stack, which is the case under test.
        window_.reset();
    });
    // The weak pointer watches the page without owning it. The test's own shared pointer must be
    // dropped as well, or the page would outlive the window and `expired` would be false.
    std::weak_ptr<DashboardView> weak_page = dashboard;
    dashboard.reset();
    gui::click(new_button);

    EXPECT_TRUE(closed_inside) << "closed while the error dialog waited";
    EXPECT_FALSE(exists(root_));
    EXPECT_EQ(window_, nullptr);
    EXPECT_TRUE(weak_page.expired()) << "the page went with its window";
    EXPECT_EQ(stored_settings()["window_size"], nlohmann::json::array({1100, 720}));
    // The failed save must leave the damaged file as it was, and the line above shows that the
    // preferences were written all the same.
    EXPECT_EQ(test_support::TempHome::read(working_folder() / "projects.json"), "{");
}

}  // namespace
}  // namespace tralvo::presentation::main_window_test

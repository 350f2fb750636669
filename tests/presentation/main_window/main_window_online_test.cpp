// The main window's online wiring end to end over a TLS loopback server: the
// help menu's "Periksa Pembaruan…" and About's "Periksa Pembaruan" reach the
// visible update check, whose outcome comes back through the main window's
// dialogs and status bar.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/presentation/main_window/help/about_dialog.hpp"

#include "main_window_fixture.hpp"
#include "online/online_fixture.hpp"
#include "support/gui/input.hpp"

namespace tralvo::presentation::main_window_test {
namespace {

using online_test::online_for;
using online_test::tls_server;
using online_test::Workers;
using test_support::ScriptedResponse;
using ::testing::ElementsAre;
using ::testing::SizeIs;

// The same version that the dialog text below names as v1.0.0, so the check must end in "up to
// date" and has no download to offer.
constexpr const char* kSameVersion =
    R"({"version": "1.0.0", "download_url": "https://h.example/x.exe"})";

// Replaces the thread recorder of the base fixture with real workers, so that a check runs through
// to its answer from the loopback server. Dialogs and links stay scripted and recorded.
class MainWindowOnlineTest : public MainWindowTest {
  protected:
    void TearDown() override {
        // The workers are waited for before the base class destroys the window whose check started
        // them.
        EXPECT_TRUE(workers_.wait_all());
        MainWindowTest::TearDown();
    }

    MainWindow& open_online(const test_support::TestHttpServer& server) {
        MainWindowOptions with = options();
        with.online = online_for(server);
        with.start_thread = workers_.starter();
        return open(std::move(with));
    }

    // Waits for the check's outcome and expects "up to date" from it.
    void expect_up_to_date_reported(const test_support::TestHttpServer& server) {
        // The answer comes from a worker thread, so the test waits until the scripted dialogs have
        // recorded a message.
        ASSERT_TRUE(gui::wait_until([&] { return !dialogs_->infos().empty(); }));
        EXPECT_THAT(
            dialogs_->infos(),
            ElementsAre(gui::Shown{"Periksa Pembaruan", "Aplikasi sudah versi terbaru (v1.0.0)."}));
        // The main window is the parent even when the check was started from About, which is
        // closed by then.
        EXPECT_EQ(dialogs_->calls().at(0).parent, root_);
        EXPECT_EQ(status_message(), "Aplikasi sudah versi terbaru");
        // Asserted first because the next line reads element 0; it also shows that one check sends
        // a single request.
        ASSERT_THAT(server.requests(), SizeIs(1));
        EXPECT_EQ(server.requests()[0].target, "/tralvo/update.json");
        EXPECT_THAT(workers_.started(), ElementsAre("update-check"));
    }

    Workers workers_;
};

TEST_F(MainWindowOnlineTest, TheHelpMenusCheckIsAVisibleCheck) {
    const auto server = tls_server();
    server->add(ScriptedResponse::ok(kSameVersion));
    open_online(*server);

    tk::call(help_menu(), "invoke", "Periksa Pembaruan\u2026");
    // Read straight after the menu entry, before any waiting, so this is the text set when a
    // visible check begins. The silent check at start leaves the status text alone.
    EXPECT_EQ(status_message(), "Memeriksa pembaruan\u2026");
    expect_up_to_date_reported(*server);
}

TEST_F(MainWindowOnlineTest, AboutsCheckClosesAboutAndStartsTheVisibleCheck) {
    const auto server = tls_server();
    server->add(ScriptedResponse::ok(kSameVersion));
    open_online(*server);

    tk::call(help_menu(), "invoke", "Tentang Tralvo");
    update();
    const std::vector<std::string> about = dialogs_titled(root_, "Tentang Tralvo");
    // Stops the test if About did not open exactly once, as about[0] is used from here on.
    ASSERT_THAT(about, SizeIs(1));
    // The test only has the window's Tk path, and widget_at leads from it to the AboutDialog
    // object that knows its button.
    gui::click(tk::widget_at<AboutDialog>(about[0])->check_button().path());
    EXPECT_FALSE(exists(about[0]));
    EXPECT_EQ(status_message(), "Memeriksa pembaruan\u2026");
    expect_up_to_date_reported(*server);
}

}  // namespace
}  // namespace tralvo::presentation::main_window_test

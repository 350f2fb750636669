// The update check end to end: a TLS loopback server, the real worker
// thread and the 150 ms poll; the error and information dialogs through the
// scripted dialogs, and once the real ones. Each test asserts the order of
// what the user sees: status texts and dialogs.

#include "tralvo/presentation/main_window/online/update_check.hpp"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/presentation/dialogs/message_dialog.hpp"
#include "tralvo/presentation/dialogs/page_dialogs.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/main_window/online/update_dialog.hpp"
#include "tralvo/presentation/theme.hpp"

#include "online_fixture.hpp"
#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/scripted_dialogs.hpp"
#include "support/temp_home.hpp"

namespace tralvo::presentation::online_test {
namespace {

using test_support::ScriptedResponse;
using test_support::TestHttpServer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The tests count on the running program being version 1.0.0: this answer is newer, kSame is equal
// to it.
constexpr const char* kNewer =
    R"({"version": "1.2.0", "download_url": "https://h.example/Setup.exe", "notes": "Perbaikan."})";
constexpr const char* kSame = R"({"version": "1.0.0", "download_url": "https://h.example/x.exe"})";
constexpr const char* kChecking = "status: Memeriksa pembaruan\u2026";
constexpr const char* kFailed = "status: Pemeriksaan pembaruan gagal";

// What the user would see ends up in `events` as one ordered list. The callbacks from
// options_for() push status texts and update offers themselves, while dialogs are recorded by
// ScriptedDialogs and moved over by note_dialogs(). A test with several rounds calls clear() first
// in each, then options_for(), then starts the check and compares the list.
class UpdateCheckTest : public gui::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        // An optional, so that the override can begin after the base SetUp() and end after the
        // base TearDown().
        fonts_.emplace([](const std::string&) { return std::vector<std::string>{"DejaVu Sans"}; });
    }
    void TearDown() override {
        // Waiting runs the event loop, so it comes before the base class cleans up. A failed
        // expectation here does not stop the rest of the teardown.
        EXPECT_TRUE(workers.wait_all());
        GuiTest::TearDown();
        fonts_.reset();
    }

    // The recorder in `dialogs` is taken as it is now, so clear() has to run before this call;
    // otherwise the check would go on reporting to the old recorder. The callbacks hold `this`, so
    // the check must not outlive the test.
    UpdateCheck::Options options_for(const infrastructure::http::OnlineConfig& online) {
        return UpdateCheck::Options{
            .root = ".",
            .theme = theme,
            .dialogs = dialogs,
            .online = online,
            .set_status =
                [this](const std::string& text) {
                    // A dialog leaves no event by itself, so those shown before this status are
                    // added first. In a visible failure the error dialog is thus listed between
                    // the "Memeriksa pembaruan" and "Pemeriksaan pembaruan gagal" statuses.
                    note_dialogs();
                    events.push_back("status: " + text);
                },
            .show_update_dialog =
                [this](const infrastructure::UpdateInfo& info, const std::string& versi_lokal) {
                    events.push_back("update dialog: v" + info.version + " over v" + versi_lokal);
                },
            .start_thread = workers.starter()};
    }

    // Runs one check and the event loop until its outcome has been shown.
    void run_check(UpdateCheck& check, bool silent) {
        check.check(silent);
        // check() returns before the result is there. A finished worker alone is not enough, as
        // its result still has to be picked up by the poll on this thread; all_done() adds that no
        // worker is left over for the next round.
        EXPECT_TRUE(gui::wait_until([&] { return !check.running() && workers.all_done(); }));
        // Catches a dialog that no status text followed.
        note_dialogs();
    }

    // The dialogs shown since the last look, as events in their order:
    // "error: TITLE | MESSAGE" or "info: TITLE | MESSAGE".
    void note_dialogs() {
        const auto& calls = dialogs->calls();
        // The index carries over between calls, so each dialog becomes one event however often
        // this runs.
        for (; dialogs_seen_ < calls.size(); ++dialogs_seen_) {
            const gui::DialogCall& call = calls[dialogs_seen_];
            const char* kind = call.kind == gui::DialogKind::Error  ? "error: "
                               : call.kind == gui::DialogKind::Info ? "info: "
                                                                    : "other: ";
            events.push_back(kind + call.title + " | " + call.message);
            EXPECT_EQ(call.parent, ".");
        }
    }
    void clear() {
        events.clear();
        // The new recorder and the index go together: with an old index of 1, the first dialog of
        // the new round would be skipped. `workers` is left alone, so its list of started threads
        // grows over the rounds of a test.
        dialogs = std::make_shared<gui::ScriptedDialogs>();
        dialogs_seen_ = 0;
    }

    Theme theme{"."};
    test_support::TempHome home;
    Workers workers;
    std::vector<std::string> events;
    std::shared_ptr<gui::ScriptedDialogs> dialogs = std::make_shared<gui::ScriptedDialogs>();
    std::size_t dialogs_seen_ = 0;
    std::optional<IconFontFamiliesOverride> fonts_;
};

TEST_F(UpdateCheckTest, ANewerVersionOpensTheUpdateDialogInBothModes) {
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "visible");
        clear();
        const auto server = tls_server();
        server->add(ScriptedResponse::ok(kNewer));
        UpdateCheck check(options_for(online_for(*server)));

        run_check(check, silent);

        // The offer is opened before the status is set, in both modes; a visible check differs
        // only by the status put in front.
        std::vector<std::string> expected{"update dialog: v1.2.0 over v1.0.0",
                                          "status: Pembaruan tersedia: v1.2.0"};
        if (!silent) expected.insert(expected.begin(), kChecking);
        EXPECT_EQ(events, expected);
        const auto requests = server->requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].target, "/tralvo/update.json");
        EXPECT_EQ(requests[0].header("User-Agent"), "Tralvo-Update-Checker");
    }
    EXPECT_EQ(workers.started(), (std::vector<std::string>{"update-check", "update-check"}));
}

TEST_F(UpdateCheckTest, TheRealUpdateDialogShowsTheOffer) {
    const auto server = tls_server();
    server->add(ScriptedResponse::ok(kNewer));
    UpdateCheck::Options options = options_for(online_for(*server));
    options.show_update_dialog = {};  // the program's own
    UpdateCheck check(std::move(options));

    run_check(check, true);

    std::vector<std::string> dialogs;
    for (const std::string& top : gui::open_toplevels())
        if (tk::call("wm", "title", top).str() == kUpdateDialogTitle) dialogs.push_back(top);
    ASSERT_EQ(dialogs.size(), 1u);
    std::vector<std::string> texts;
    label_texts(dialogs[0], texts);
    EXPECT_THAT(texts, ::testing::Contains("Versi baru v1.2.0 (Anda: v1.0.0)"));
    EXPECT_THAT(texts, ::testing::Contains("Perbaikan."));
    EXPECT_THAT(events, ElementsAre("status: Pembaruan tersedia: v1.2.0"));
}

TEST_F(UpdateCheckTest, UpToDateIsToldOnlyInAVisibleCheck) {
    // Offered but without its details: up to date as well.
    const auto offered_without_info = [] {
        infrastructure::UpdateResult result;
        result.current_version = "1.0.0";
        result.available = true;
        return result;
    };
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "visible");
        clear();
        const auto server = tls_server();
        server->add(ScriptedResponse::ok(kSame));
        UpdateCheck over_https(options_for(online_for(*server)));
        run_check(over_https, silent);

        UpdateCheck::Options options = options_for(online_for(*server));
        // Answers in place of the HTTPS request, so the server's single response is enough for
        // both checks.
        options.checker = [&](const auto&) { return offered_without_info(); };
        UpdateCheck without_info(std::move(options));
        run_check(without_info, silent);

        if (silent) {
            EXPECT_THAT(events, IsEmpty());
        } else {
            const std::vector<std::string> once{
                kChecking, "info: Periksa Pembaruan | Aplikasi sudah versi terbaru (v1.0.0).",
                "status: Aplikasi sudah versi terbaru"};
            // Both checks of the round write to the same `events`, so three entries each give six.
            std::vector<std::string> twice = once;
            twice.insert(twice.end(), once.begin(), once.end());
            EXPECT_EQ(events, twice);
        }
    }
}

TEST_F(UpdateCheckTest, FailuresShowTheErrorOnlyInAVisibleCheck) {
    struct Case {
        const char* what;
        bool trusted;
        ScriptedResponse response;
        std::string error_part;
    };
    // The untrusted server offers a newer version, so an update dialog would appear if its answer
    // were used.
    const Case cases[] = {
        {"404", true, ScriptedResponse::with_status(404, "Not Found"), "HTTP Error 404: Not Found"},
        {"untrusted certificate", false, ScriptedResponse::ok(kNewer), "certificate"},
    };
    const test_support::TestPki stranger = test_support::make_test_pki();
    for (const Case& c : cases) {
        for (const bool silent : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (silent ? ", silent" : ", visible"));
            clear();
            TestHttpServer server(c.trusted ? TestCa::instance().pki.server : stranger.server);
            server.add(c.response);
            UpdateCheck check(options_for(online_for(server)));

            run_check(check, silent);

            if (silent) {
                EXPECT_THAT(events, IsEmpty());
                continue;
            }
            ASSERT_EQ(events.size(), 3u);
            EXPECT_EQ(events[0], kChecking);
            EXPECT_THAT(events[1],
                        ::testing::StartsWith(
                            "error: Periksa Pembaruan | Tidak dapat memeriksa pembaruan.\n\n"));
            // The 404 text is matched in full, the certificate error by one word, so the rest of
            // its wording may vary.
            EXPECT_THAT(events[1], HasSubstr(c.error_part));
            EXPECT_EQ(events[2], kFailed);
        }
    }
}

TEST_F(UpdateCheckTest, ARequestWhileACheckRunsIsDropped) {
    for (const bool first_silent : {true, false}) {
        SCOPED_TRACE(first_silent ? "silent first" : "visible first");
        clear();
        const auto server = tls_server();
        ScriptedResponse stalled = ScriptedResponse::ok(kSame);
        // No byte of the answer is sent, so the check stays busy until the one-second time-out of
        // online_for().
        stalled.stall_after_bytes = 0;
        server->add(stalled);
        UpdateCheck check(options_for(online_for(*server)));
        // The list still holds the thread of the round before, so the test counts from here.
        const std::size_t threads_before = workers.started().size();

        check.check(first_silent);
        // Once the request has arrived, the check is surely under way and the next two calls meet
        // it running.
        ASSERT_TRUE(gui::wait_until([&] { return server->requests().size() == 1; }));
        check.command_check_update();  // the help menu while the first one waits
        check.check(true);
        ASSERT_TRUE(gui::wait_until([&] { return !check.running(); }));

        EXPECT_EQ(workers.started().size(), threads_before + 1);
        EXPECT_EQ(server->connections(), 1);
        // The menu's request does not turn the running silent check into a visible one.
        if (first_silent) {
            // Nothing visible at all: neither a status nor the time-out.
            EXPECT_THAT(events, IsEmpty());
        } else {
            ASSERT_EQ(events.size(), 3u);
            EXPECT_EQ(events[0], kChecking);
            EXPECT_THAT(events[1], HasSubstr("timed out"));
            EXPECT_EQ(events[2], kFailed);
        }
    }
}

TEST_F(UpdateCheckTest, AWorkerThatThrowsStillEndsTheCheck) {
    struct Case {
        const char* what;
        // Runs on the worker thread. The text of a std::exception is shown as the detail; a thrown
        // int has none, so a fixed text takes its place.
        std::function<infrastructure::UpdateResult()> fail;
        std::string shown;
    };
    const Case cases[] = {
        {"std exception",
         []() -> infrastructure::UpdateResult { throw std::runtime_error("pemeriksa rusak"); },
         "pemeriksa rusak"},
        {"anything else", []() -> infrastructure::UpdateResult { throw 42; },
         "kesalahan tidak dikenal"},
    };
    for (const Case& c : cases) {
        for (const bool silent : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (silent ? ", silent" : ", visible"));
            clear();
            const auto server = tls_server();
            UpdateCheck::Options options = options_for(online_for(*server));
            // `c` is held by reference, which works because run_check() waits for the worker to
            // end.
            options.checker = [&](const auto&) { return c.fail(); };
            UpdateCheck check(std::move(options));

            run_check(check, silent);

            EXPECT_FALSE(check.running());
            if (silent) {
                EXPECT_THAT(events, IsEmpty());
            } else {
                EXPECT_EQ(events, (std::vector<std::string>{
                                      kChecking,
                                      "error: Periksa Pembaruan | Tidak dapat memeriksa "
                                      "pembaruan.\n\n" +
                                          c.shown,
                                      kFailed}));
            }
        }
    }
}

TEST_F(UpdateCheckTest, AThreadThatCannotStartEndsTheCheckAtOnce) {
    const auto server = tls_server();
    // One response is enough: the two starts that fail send no request, so it is left for the last
    // check.
    server->add(ScriptedResponse::ok(kSame));
    UpdateCheck check(options_for(online_for(*server)));

    workers.fail_next(1);
    check.check(true);
    // Checked without running the event loop: the failure is handled inside check() itself.
    EXPECT_FALSE(check.running());
    EXPECT_THAT(events, IsEmpty());

    workers.fail_next(1);
    check.command_check_update();
    EXPECT_FALSE(check.running());
    // The detail is the system error's own text for the code that fail_next() makes the starter
    // throw.
    EXPECT_EQ(events, (std::vector<std::string>{
                          kChecking,
                          "error: Periksa Pembaruan | Tidak dapat memeriksa pembaruan.\n\n"
                          "Resource temporarily unavailable",
                          kFailed}));

    // The next request starts a check as usual.
    events.clear();
    run_check(check, false);
    EXPECT_EQ(events.back(), "status: Aplikasi sudah versi terbaru");
}

TEST_F(UpdateCheckTest, TheRealErrorDialogWaitsAndAWindowClosedMeanwhileGetsNoStatus) {
    // A window of its own, so that it can be destroyed while "." and the test go on.
    const std::string window = tk::new_path(".");
    tk::call("toplevel", window);
    tk::call("wm", "geometry", window, "600x400+0+0");
    tk::Runtime::current().update();
    // The window is made once, so the round that destroys it has to be the last.
    for (const bool close_window : {false, true}) {
        SCOPED_TRACE(close_window ? "window closed" : "dialog answered");
        clear();
        const auto server = tls_server();
        server->add(ScriptedResponse::with_status(404, "Not Found"));
        UpdateCheck::Options options = options_for(online_for(*server));
        options.root = window;
        options.dialogs = std::make_shared<TkDialogs>(theme);
        UpdateCheck check(std::move(options));

        std::string message;
        // The first function blocks in the check while the error dialog is open; the second acts
        // on that dialog and thereby lets the first return.
        EXPECT_TRUE(gui::run_modal(
            [&] { run_check(check, false); },
            [&](const std::string& dialog) {
                auto shown = tk::widget_at<MessageDialogBase>(dialog);
                ASSERT_TRUE(shown);
                message = tk::call(shown->message_label(), "cget", "-text").str();
                EXPECT_EQ(tk::call("wm", "title", dialog).str(), "Periksa Pembaruan");
                // While it waits, nothing follows it yet.
                EXPECT_THAT(events, ElementsAre(kChecking));
                if (close_window) {
                    // Ends the dialog without an answer. The check then has no window left to
                    // report to, so the "Pemeriksaan pembaruan gagal" status must not follow.
                    tk::call("destroy", window);
                } else {
                    gui::click(shown->buttons().back()->path());
                }
            }));

        EXPECT_EQ(message, "Tidak dapat memeriksa pembaruan.\n\nHTTP Error 404: Not Found");
        if (close_window) {
            EXPECT_THAT(events, ElementsAre(kChecking));
        } else {
            EXPECT_THAT(events, ElementsAre(kChecking, kFailed));
        }
    }
}

TEST_F(UpdateCheckTest, EndingTheCheckerWhileItsWorkerRunsDropsTheResult) {
    const auto server = tls_server();
    ScriptedResponse slow = ScriptedResponse::ok(kNewer);
    // Leaves time to destroy the check while its worker waits, yet stays under the one-second
    // time-out, so a newer version does come back.
    slow.delay_before_headers = 300ms;
    server->add(slow);
    auto check = std::make_unique<UpdateCheck>(options_for(online_for(*server)));
    check->check(false);
    check.reset();

    ASSERT_TRUE(workers.wait_all());
    // wait_all() has run the event loop until the worker ended; this handles what is still queued.
    // A delivered result would show as "update dialog: v1.2.0 over v1.0.0".
    tk::Runtime::current().update();
    EXPECT_THAT(events, ElementsAre(kChecking));
}

}  // namespace
}  // namespace tralvo::presentation::online_test

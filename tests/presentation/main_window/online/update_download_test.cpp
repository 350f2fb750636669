// The download in the update dialog, end to end: a click, the worker thread,
// a TLS loopback server, the steps posted back to the dialog, and the file
// in ~/Downloads of a temporary home.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/platform/open_external.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/main_window/online/update_dialog.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "online_fixture.hpp"
#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/screenshot.hpp"
#include "support/temp_dir.hpp"
#include "support/temp_home.hpp"

namespace tralvo::presentation::online_test {
namespace {

using test_support::ScriptedResponse;
using test_support::TempHome;
using test_support::TestHttpServer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

using ::tralvo::test_support::names_in;

// Byte i is (i * 31 + 7) % 256: 7, 38, 69 and so on, with index 8 giving 255 and index 9 wrapping
// to 30. As 31 is odd, 256 neighbouring bytes are all different before the pattern repeats. Lost
// or shifted data therefore shows in a comparison unless the shift is a multiple of 256, and the
// zero and newline bytes would reveal any handling as text.
std::string payload_of(std::size_t size) {
    std::string bytes;
    bytes.reserve(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes += static_cast<char>((i * 31 + 7) % 256);
    return bytes;
}

// Joins the dialog to a TLS server on the loopback, a temporary home and a set of worker threads
// the test can wait for. A test queues replies on the server, opens the dialog, clicks, and then
// lets wait_for_outcome turn the event loop until both the worker and the dialog have finished.
class UpdateDownloadTest : public gui::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The tests list this folder and put files in it before any download has run, so it has to
        // exist from the start.
        fs::create_directory(downloads);
    }
    void TearDown() override {
        // The workers come first: they use the server and write below the temporary home, both of
        // which are destroyed after this method. Only when they have ended can the update below be
        // sure to meet their last posted steps.
        EXPECT_TRUE(workers.wait_all());
        // Steps a worker posted at its end run, or find no dialog.
        tk::Runtime::current().update();
        GuiTest::TearDown();
        theme.apply("light");
    }

    // Opens the dialog for an offer of `url` against the TLS server.
    std::shared_ptr<UpdateDialog> open(const std::string& url,
                                       const infrastructure::http::OnlineConfig& online) {
        const infrastructure::UpdateInfo info{
            .version = "1.2.0", .download_url = url, .published = "", .notes = ""};
        // The dialog gets its threads from the starter of the test's Workers, which is how a test
        // can count them, wait for them, or make one fail to start.
        auto dialog = show_update_dialog(".", theme, info, "1.0.0", online, workers.starter());
        tk::Runtime::current().update();
        return dialog;
    }
    // The usual form, for a file on the TLS server. The form above takes a full address and is
    // called directly for an offer that has none.
    std::shared_ptr<UpdateDialog> open(const std::string& path) {
        return open(server->url(path), online_for(*server));
    }

    void click_download(const UpdateDialog& dialog) {
        gui::click(*dialog.download_button().text_label());
    }

    // Runs the event loop until the download has ended, noting every status
    // text the dialog showed on the way.
    void wait_for_outcome(const UpdateDialog& dialog) {
        // Both conditions are needed. The thread may have ended while its last step still waits in
        // the event queue, and the dialog may show the outcome a moment before the thread has
        // ended.
        EXPECT_TRUE(gui::wait_until([&] {
            note_status(dialog);
            return !dialog.unduh_jalan() && workers.all_done();
        }));
        note_status(dialog);
    }
    // Adds a text only when it differs from the last one noted. Polling sees the same text many
    // times, and without this the lists the tests compare would depend on timing.
    void note_status(const UpdateDialog& dialog) {
        const std::string text = status(dialog);
        if (statuses.empty() || statuses.back() != text) statuses.push_back(text);
    }

    static std::string status(const UpdateDialog& dialog) {
        return tk::call(dialog.status_label(), "cget", "-text").str();
    }
    static std::string status_color(const UpdateDialog& dialog) {
        return tk::call(dialog.status_label(), "cget", "-fg").str();
    }
    static std::string caption(const UpdateDialog& dialog) {
        return tk::call(*dialog.download_button().text_label(), "cget", "-text").str();
    }
    static std::string glyph_shown(const UpdateDialog& dialog) {
        return tk::call(*dialog.download_button().glyph_label(), "cget", "-text").str();
    }

    // Must be declared before downloads, which is built from its path. Members are destroyed in
    // reverse order, so the home also outlasts the server and the workers.
    TempHome home;
    fs::path downloads = home.path() / "Downloads";
    Theme theme{"."};
    IconFontFamiliesOverride fonts{
        [](const std::string&) { return std::vector<std::string>{"DejaVu Sans"}; }};
    // Held by pointer so that a test can put a fresh server in its place.
    std::unique_ptr<TestHttpServer> server = tls_server();
    Workers workers;
    std::vector<std::string> statuses;
};

TEST_F(UpdateDownloadTest, ADownloadWithALengthShowsProgressAndSavesTheBytes) {
    const std::string payload = payload_of(400000);
    // The reply breaks off before the client has one whole header line. It therefore knows neither
    // the outcome nor the length, and the dialog stays at its first status for as long as the test
    // needs.
    ScriptedResponse response = ScriptedResponse::ok(payload);
    response.stall_after_bytes = 10;  // inside the status line, until released
    server->add(response);
    // The query must not reach the file name: the saved file is plain "Setup.exe".
    const auto dialog = open("/releases/Setup.exe?token=1");
    const Palette& c = theme.colors();

    click_download(*dialog);
    // Once the request has arrived, the worker is known to be waiting for the stalled reply, so
    // the checks that follow do not race with it.
    ASSERT_TRUE(gui::wait_until([&] { return server->requests().size() == 1; }));
    note_status(*dialog);
    EXPECT_TRUE(dialog->unduh_jalan());
    EXPECT_EQ(caption(*dialog), "Mengunduh...");
    EXPECT_EQ(glyph_shown(*dialog), glyph("update", "."));
    EXPECT_EQ(status(*dialog), "Menyiapkan unduhan...");
    EXPECT_EQ(status_color(*dialog), c.muted);
    server->release_stall();
    wait_for_outcome(*dialog);

    const fs::path saved = downloads / "Setup.exe";
    // The least there can be is the preparing text, "100%" and the saved path. It also covers the
    // index size() - 2 used below.
    ASSERT_GE(statuses.size(), 3u);
    EXPECT_EQ(statuses.front(), "Menyiapkan unduhan...");
    EXPECT_EQ(statuses.back(), "Tersimpan: " + saved.string());
    EXPECT_EQ(statuses[statuses.size() - 2], "Mengunduh... 100%");
    // Starts below zero so that a first report of 0% passes.
    int last = -1;
    // Leaves out the preparing text at the front and the saved path at the end, so each remaining
    // text must be a percentage.
    for (std::size_t i = 1; i + 1 < statuses.size(); ++i) {
        ASSERT_THAT(statuses[i], StartsWith("Mengunduh... "));
        // "Mengunduh... " is 13 characters long, and stoi stops at the percent sign: "Mengunduh...
        // 100%" gives 100.
        const int percent = std::stoi(statuses[i].substr(13));
        // Repeats were already dropped while noting, so this catches progress that goes backwards.
        EXPECT_GT(percent, last);
        last = percent;
    }
    EXPECT_EQ(status_color(*dialog), c.success);
    EXPECT_EQ(caption(*dialog), "Buka Folder");
    EXPECT_EQ(glyph_shown(*dialog), glyph("open", "."));
    EXPECT_EQ(TempHome::read(saved), payload);
    // An exact listing, so the temporary ".part" file must be gone as well.
    EXPECT_THAT(names_in(downloads), ElementsAre("Setup.exe"));
    EXPECT_EQ(server->requests().at(0).header("User-Agent"), "Tralvo");

    // "Buka Folder" shows the folder, as often as it is clicked; the dialog
    // offers no second download.
    platform::OpenExternalRecorder opened;
    // The button has changed its role after the download. Two clicks must open the folder twice,
    // while the counts of workers and connections below stay at one.
    click_download(*dialog);
    click_download(*dialog);
    const std::string folder = platform::file_uri(downloads);
    EXPECT_EQ(opened.targets(), (std::vector<std::string>{folder, folder}));
    EXPECT_EQ(workers.started().size(), 1u);
    EXPECT_EQ(server->connections(), 1);
}

TEST_F(UpdateDownloadTest, WithoutALengthThereIsNoPercent) {
    ScriptedResponse response = ScriptedResponse::ok(payload_of(200000));
    // Without a Content-Length header the total is unknown and no share of it can be worked out.
    response.send_content_length = false;
    response.stall_after_bytes = 10;
    server->add(response);
    const auto dialog = open("/Setup.exe");

    click_download(*dialog);
    ASSERT_TRUE(gui::wait_until([&] { return server->requests().size() == 1; }));
    note_status(*dialog);
    server->release_stall();
    wait_for_outcome(*dialog);

    // The whole list is compared, so any text between the first status and the saved path would
    // fail the test, not just a percentage.
    EXPECT_EQ(statuses,
              (std::vector<std::string>{"Menyiapkan unduhan...",
                                        "Tersimpan: " + (downloads / "Setup.exe").string()}));
    EXPECT_EQ(TempHome::read(downloads / "Setup.exe"), payload_of(200000));
}

TEST_F(UpdateDownloadTest, FailuresAreShownAndLeaveNoFile) {
    struct Case {
        const char* what;
        ScriptedResponse response;
        // The start of the expected status, since the rest of a message may hold details such as a
        // byte count.
        std::string shown;
    };
    ScriptedResponse truncated = ScriptedResponse::ok(payload_of(200000));
    // The reply announces 200000 bytes but the connection closes after 100000, so the client can
    // tell that the body is incomplete.
    truncated.close_after_bytes = 100000;
    ScriptedResponse bad_length = ScriptedResponse::ok("12345");
    // A length that is not a number must end the download, even though the five bytes of the body
    // arrive.
    bad_length.content_length = "dua belas";
    const Case cases[] = {
        {"404", ScriptedResponse::with_status(404, "Not Found", "hilang"),
         "[!] Unduhan gagal: HTTP Error 404: Not Found"},
        {"truncated", truncated, "[!] Unduhan gagal: transfer closed with"},
        {"bad length", bad_length, "[!] Unduhan gagal: Invalid Content-Length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replies are used in the order they were added, so each pass queues its own just before
        // its single request.
        server->add(c.response);
        const auto dialog = open("/Setup.exe");

        click_download(*dialog);
        wait_for_outcome(*dialog);

        EXPECT_THAT(status(*dialog), StartsWith(c.shown));
        EXPECT_EQ(status_color(*dialog), theme.colors().danger);
        EXPECT_EQ(caption(*dialog), "Coba Lagi");
        EXPECT_EQ(glyph_shown(*dialog), glyph("update", "."));
        EXPECT_FALSE(dialog->unduh_jalan());
        // Covers the partial file too: the truncated case had received data before it failed.
        EXPECT_THAT(names_in(downloads), IsEmpty());
        dialog->destroy();
    }
}

TEST_F(UpdateDownloadTest, AClickWhileRunningIsIgnoredAndCobaLagiStartsAgain) {
    server->add(ScriptedResponse::with_status(503, "Service Unavailable"));
    // The reply to the second attempt is held back from its very first byte, which keeps that
    // download running while the test clicks again.
    ScriptedResponse stalled = ScriptedResponse::ok("the package");
    stalled.stall_after_bytes = 0;
    server->add(stalled);
    const auto dialog = open("/Setup.exe");

    click_download(*dialog);
    wait_for_outcome(*dialog);
    EXPECT_EQ(status(*dialog), "[!] Unduhan gagal: HTTP Error 503: Service Unavailable");
    EXPECT_EQ(caption(*dialog), "Coba Lagi");

    click_download(*dialog);  // "Coba Lagi"
    // Makes sure that the second download is under way, so the next two clicks really fall into
    // it.
    ASSERT_TRUE(gui::wait_until([&] { return server->requests().size() == 2; }));
    click_download(*dialog);  // while "Mengunduh..." shows
    click_download(*dialog);
    EXPECT_EQ(caption(*dialog), "Mengunduh...");
    EXPECT_EQ(status(*dialog), "Menyiapkan unduhan...");
    server->release_stall();
    wait_for_outcome(*dialog);

    // Two attempts, two threads: the clicks during the second one started nothing, neither at once
    // nor after it ended.
    EXPECT_EQ(workers.started().size(), 2u);
    EXPECT_EQ(server->connections(), 2);
    // The failed attempt left nothing, so the retry has the same name.
    EXPECT_EQ(status(*dialog), "Tersimpan: " + (downloads / "Setup.exe").string());
    EXPECT_EQ(TempHome::read(downloads / "Setup.exe"), "the package");
}

TEST_F(UpdateDownloadTest, ATakenNameIsCountedUp) {
    // Both the plain name and the first numbered one are taken, so the search has to go on to
    // "Setup (2).exe". The files already there must keep their contents.
    TempHome::write(downloads / "Setup.exe", "mine");
    TempHome::write(downloads / "Setup (1).exe", "mine too");
    server->add(ScriptedResponse::ok("new"));
    const auto dialog = open("/Setup.exe");

    click_download(*dialog);
    wait_for_outcome(*dialog);

    EXPECT_EQ(status(*dialog), "Tersimpan: " + (downloads / "Setup (2).exe").string());
    EXPECT_EQ(TempHome::read(downloads / "Setup (2).exe"), "new");
    EXPECT_EQ(TempHome::read(downloads / "Setup.exe"), "mine");
    EXPECT_EQ(TempHome::read(downloads / "Setup (1).exe"), "mine too");
}

TEST_F(UpdateDownloadTest, HostileNamesStayInsideTheDownloadsFolder) {
    struct Case {
        std::string path;
        std::string saved;
    };
    // Expected names, by case. "..%2F..%2F.bashrc" decodes to a path whose last part is ".bashrc",
    // and the leading dot goes. "%2E%2E" is "..", which leaves nothing, so a name made from the
    // offered version is used. ".hidden.exe" loses its dot. The control characters 01, 0A and 7F
    // drop out, leaving "abc.exe". The last name has 304 characters and is cut to 250 with its
    // ending kept: 246 times x plus the 4 of ".exe".
    const Case cases[] = {
        {"/dl/..%2F..%2F.bashrc", "bashrc"},
        {"/dl/%2E%2E", "Tralvo-1.2.0.zip"},
        {"/dl/.hidden.exe", "hidden.exe"},
        {"/dl/a%01b%0Ac%7F.exe", "abc.exe"},
        {"/dl/" + std::string(300, 'x') + ".exe", std::string(246, 'x') + ".exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        server->add(ScriptedResponse::ok("payload"));
        const auto dialog = open(c.path);

        click_download(*dialog);
        wait_for_outcome(*dialog);

        EXPECT_EQ(status(*dialog), "Tersimpan: " + (downloads / c.saved).string());
        EXPECT_EQ(TempHome::read(downloads / c.saved), "payload");
        // Removed so that the next pass again starts with an empty folder and no name has to be
        // counted up.
        fs::remove(downloads / c.saved);
        dialog->destroy();
    }
    // Nothing was written beside the folder either.
    EXPECT_THAT(names_in(home.path()), ElementsAre("Downloads"));
}

TEST_F(UpdateDownloadTest, ARedirectFromHttpsToHttpIsRefused) {
    TestHttpServer plain;
    // A real reply is waiting, so if the redirect were followed the download would succeed and the
    // checks below would notice.
    plain.add(ScriptedResponse::ok("bait"));
    server->add(ScriptedResponse::redirect(302, plain.url("/Setup.exe")));
    const auto dialog = open("/Setup.exe");

    click_download(*dialog);
    wait_for_outcome(*dialog);

    EXPECT_THAT(status(*dialog), StartsWith("[!] Unduhan gagal: "));
    // The refusal has to come before any connection to the plain server, not after its reply.
    EXPECT_EQ(plain.connections(), 0);
    EXPECT_THAT(names_in(downloads), IsEmpty());
}

TEST_F(UpdateDownloadTest, AnOfferWithoutAnAddressStartsNothing) {
    const auto dialog = open("", online_for(*server));

    // The second click shows that the button is still usable and gives the same answer. The
    // caption stays "Unduh Sekarang", not "Coba Lagi", because no download was ever begun.
    for (int i = 0; i < 2; ++i) {
        click_download(*dialog);
        EXPECT_EQ(status(*dialog), "[!] Metadata rilis tidak memuat alamat berkas.");
        EXPECT_EQ(status_color(*dialog), theme.colors().danger);
        EXPECT_EQ(caption(*dialog), "Unduh Sekarang");
        EXPECT_FALSE(dialog->unduh_jalan());
    }
    EXPECT_THAT(workers.started(), IsEmpty());
}

TEST_F(UpdateDownloadTest, AWorkerThatCannotStartFailsTheDownload) {
    const auto dialog = open("/Setup.exe");
    // Makes the next thread start fail, which is the one the click asks for.
    workers.fail_next(1);

    click_download(*dialog);

    // Checked without turning the event loop: the failure is known inside the click itself, as
    // there is no worker to post it.
    EXPECT_EQ(status(*dialog), "[!] Unduhan gagal: Resource temporarily unavailable");
    EXPECT_EQ(caption(*dialog), "Coba Lagi");
    EXPECT_FALSE(dialog->unduh_jalan());
    EXPECT_EQ(server->connections(), 0);
}

TEST_F(UpdateDownloadTest, ClosingTheDialogMidTransferShowsNothingMore) {
    utils::LogCapture log;
    struct Case {
        const char* what;
        bool released;  // the server goes on, or the transfer times out
    };
    for (const Case& c : {Case{"completes", true}, Case{"times out", false}}) {
        SCOPED_TRACE(c.what);
        // The first pass releases its server's stall, while the second needs one that stays closed
        // until the client gives up.
        server = tls_server();  // a stall of its own
        ScriptedResponse stalled = ScriptedResponse::ok(payload_of(150000));
        // Stops well inside the body of 150000 bytes, so the partial file already exists while the
        // transfer is still open.
        stalled.stall_after_bytes = 60000;
        server->add(stalled);
        const std::size_t before = workers.started().size();
        // Watches the dialog without keeping it alive. The inner block drops the test's own
        // pointer, so an expired weak pointer proves that neither the running worker nor a queued
        // step holds the dialog.
        std::weak_ptr<UpdateDialog> weak;
        {
            const auto dialog = open("/Setup.exe");
            weak = dialog;
            click_download(*dialog);
            // The partial file is the sign that data is arriving, so Escape closes the dialog in
            // the middle of the transfer and not before it.
            ASSERT_TRUE(gui::wait_until([&] { return fs::exists(downloads / "Setup.exe.part"); }));
            gui::key(dialog->status_label(), "Escape");
        }
        EXPECT_TRUE(weak.expired());
        // Comes after the dialog is gone, so the rest of the body and the final steps meet no
        // window. In the other case nothing is released and the wait below lasts until the
        // client's time limit.
        if (c.released) server->release_stall();
        ASSERT_TRUE(workers.wait_all());
        // Lets steps posted by the worker run, which must neither fail nor open a window.
        tk::Runtime::current().update();

        EXPECT_EQ(workers.started().size(), before + 1);
        EXPECT_THAT(gui::open_toplevels(), IsEmpty());
        if (c.released) {
            // Closing the dialog does not cancel the download: the file is still completed under
            // its final name.
            EXPECT_THAT(names_in(downloads), ElementsAre("Setup.exe"));
            EXPECT_EQ(TempHome::read(downloads / "Setup.exe"), payload_of(150000));
            fs::remove(downloads / "Setup.exe");
        } else {
            EXPECT_THAT(names_in(downloads), IsEmpty());
        }
    }
    // An ended dialog is an ordinary case, so even the timed-out transfer may log nothing at
    // warning level or above.
    for (const auto& line : log.lines())
        EXPECT_LT(line.level, utils::LogLevel::warning) << line.message;
}

TEST_F(UpdateDownloadTest, ScreenshotsOfTheOutcomesInBothThemes) {
    for (const char* mode : {"light", "dark"}) {
        theme.apply(mode);
        // Queued in the order of the outcomes below: the first dialog gets the file, the second
        // gets the 404.
        server->add(ScriptedResponse::ok("package"));
        server->add(ScriptedResponse::with_status(404, "Not Found"));
        for (const char* outcome : {"saved", "failed"}) {
            const auto dialog = open("/rilis/Tralvo-Setup-1.2.0.exe");
            click_download(*dialog);
            wait_for_outcome(*dialog);
            gui::shoot_if_asked(dialog->path(),
                                std::string("update-dialog-") + outcome + "-" + mode);
            // The saved file is not removed between the modes, so the dark pass finds its name
            // taken and shows a counted-up one in its status.
            dialog->destroy();
        }
    }
}

}  // namespace
}  // namespace tralvo::presentation::online_test

// The update package download without a window: whole transfers from the
// loopback server into a temporary folder, and the candidates that links
// and folders take.

#include "tralvo/infrastructure/update_download.hpp"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/infrastructure/http/curl_http_client.hpp"

#include "loopback.hpp"
#include "support/environment.hpp"
#include "support/http_test_server.hpp"
#include "support/temp_dir.hpp"
#include "support/temp_home.hpp"

namespace tralvo::infrastructure::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using tralvo::test_support::ScriptedResponse;
using tralvo::test_support::TempDir;
using tralvo::test_support::TempHome;
using tralvo::test_support::TestHttpServer;

// The names in a folder, sorted.
using ::tralvo::test_support::names_in;

// A file that cannot be read gives a marker text, so a comparison fails with a visible reason
// instead of an exception.
std::string bytes_of(const fs::path& file) {
    return TempHome::read(file).value_or("<unreadable>");
}

TEST(DownloadTargetTest, SkipsEverythingThatExistsDanglingLinksAndFoldersIncluded) {
    TempDir dir;
    dir.write("Setup.exe", "mine");
    fs::create_directory(dir.path() / "Setup (1).exe");
    std::error_code error;
    // The link's target does not exist. A check that follows links would call the name free, so
    // the choice has to look at the link itself. The error code form lets a system that refuses
    // links skip the test.
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "Setup (2).exe", error);
    if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();

    const DownloadTarget target = choose_download_target(dir.path(), "Setup.exe");

    // The plain name is a file, (1) a folder and (2) a link, so 3 is the first free counter.
    EXPECT_EQ(target.path(), dir.path() / "Setup (3).exe");
    // Each download counts from the first name again.
    EXPECT_EQ(choose_download_target(dir.path(), "other.exe").path(), dir.path() / "other.exe");
}

// fetch chooses a target in dir, runs the download and collects each reported percent in progress,
// in the order of the calls. Nothing clears progress between two fetches, so a test that loops has
// to do it.
class DownloadTransferTest : public ::testing::Test {
  protected:
    DownloadOutcome fetch(const std::string& url, const http::HttpClient& with,
                          double timeout = 5.0) {
        return download_update_file(with, url, choose_download_target(dir.path(), "Setup.exe"),
                                    timeout, [this](int percent) { progress.push_back(percent); });
    }
    DownloadOutcome fetch(const std::string& url, double timeout = 5.0) {
        return fetch(url, client, timeout);
    }

    TestHttpServer server;
    http::CurlHttpClient client{loopback_options()};
    TempDir dir;
    std::vector<int> progress;
};

TEST_F(DownloadTransferTest, SavesTheBodyWithProgressAndLeavesNoPartFile) {
    std::string payload;
    // The bytes repeat every 251 places, a prime, so the pattern does not line up with buffer
    // sizes that are powers of two. A lost, doubled or swapped block changes the payload and fails
    // the comparison.
    for (int i = 0; i < 300000; ++i)
        payload += static_cast<char>(i * 7 % 251);
    server.add(ScriptedResponse::ok(payload));

    const DownloadOutcome outcome = fetch(server.url("/dl/Setup.exe"));

    EXPECT_EQ(outcome.error, "");
    // Stops the test if nothing was saved, before the next line dereferences the optional.
    ASSERT_EQ(outcome.saved, dir.path() / "Setup.exe");
    EXPECT_EQ(bytes_of(*outcome.saved), payload);
    EXPECT_THAT(names_in(dir.path()), ElementsAre("Setup.exe"));
    ASSERT_GT(progress.size(), 1u);
    // The percent may repeat but never fall. It starts below 100 and ends there, so it was
    // reported during the transfer and not just at its end.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 100);
    EXPECT_LT(progress.front(), 100);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].header("User-Agent"), "Tralvo");
}

TEST_F(DownloadTransferTest, WithoutALengthThereIsNoProgress) {
    ScriptedResponse response = ScriptedResponse::ok("no length given");
    response.send_content_length = false;
    server.add(response);

    const DownloadOutcome outcome = fetch(server.url("/Setup.exe"));

    ASSERT_EQ(outcome.saved, dir.path() / "Setup.exe");
    EXPECT_EQ(bytes_of(*outcome.saved), "no length given");
    // With no length there is nothing to take a percent of, so the callback is not called at all.
    // The body still counts as complete when the connection ends.
    EXPECT_THAT(progress, IsEmpty());
}

TEST_F(DownloadTransferTest, EveryFailureLeavesTheFolderEmpty) {
    struct Case {
        const char* what;
        ScriptedResponse response;
        std::string error_part;
    };
    ScriptedResponse truncated = ScriptedResponse::ok(std::string(100000, 'x'));
    // The response announces 100000 bytes and closes at half of that, so what did arrive must not
    // be kept as a finished package.
    truncated.close_after_bytes = 50000;
    ScriptedResponse bad_length = ScriptedResponse::ok("12345");
    bad_length.content_length = "lima";
    ScriptedResponse negative = ScriptedResponse::ok("12345");
    negative.content_length = "-5";
    ScriptedResponse stalled = ScriptedResponse::ok(std::string(100000, 's'));
    stalled.stall_after_bytes = 40000;
    // An empty error_part is found in any text, so those rows leave the wording open. The separate
    // check for a non-empty error still applies to them.
    const std::vector<Case> cases{
        {"404", ScriptedResponse::with_status(404, "Not Found", "missing"),
         "HTTP Error 404: Not Found"},
        {"truncated", truncated, ""},
        {"bad length", bad_length, ""},
        {"negative length", negative, ""},
        {"stalled", stalled, "timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestHttpServer one;
        one.add(c.response);
        // The cases share the fixture's progress, so the percents of one must not run into the
        // next.
        progress.clear();
        const DownloadOutcome outcome = fetch(one.url("/Setup.exe"), 1.0);
        EXPECT_EQ(outcome.saved, std::nullopt);
        EXPECT_THAT(outcome.error, HasSubstr(c.error_part));
        EXPECT_FALSE(outcome.error.empty());
        // The folder is shared too. Anything left behind by one case would still be there in those
        // that follow.
        EXPECT_THAT(names_in(dir.path()), IsEmpty());
    }
}

TEST_F(DownloadTransferTest, ANameTakenDuringTheTransferIsLeftAlone) {
    // Chosen while the folder is still empty, so the target starts at Setup.exe and knows nothing
    // of the files written next.
    const DownloadTarget target = choose_download_target(dir.path(), "Setup.exe");
    // Appeared after the choice: the final name, and another download's part
    // file at the next candidate.
    dir.write("Setup.exe", "the user's own");
    dir.write("Setup (1).exe.part", "another download");
    server.add(ScriptedResponse::ok("package"));

    const DownloadOutcome outcome =
        download_update_file(client, server.url("/Setup.exe"), target, 5.0, {});

    // Setup.exe is taken by its final name and Setup (1).exe by its part file, so the download
    // moves on to counter 2. Both files have to keep their content.
    ASSERT_EQ(outcome.saved, dir.path() / "Setup (2).exe");
    EXPECT_EQ(bytes_of(dir.path() / "Setup.exe"), "the user's own");
    EXPECT_EQ(bytes_of(dir.path() / "Setup (1).exe.part"), "another download");
    EXPECT_EQ(bytes_of(dir.path() / "Setup (2).exe"), "package");
}

TEST_F(DownloadTransferTest, APartFileLinkIsNeverFollowed) {
    TempDir elsewhere;
    const fs::path victim = elsewhere.write("victim", "precious");
    const DownloadTarget target = choose_download_target(dir.path(), "Setup.exe");
    std::error_code error;
    // Opening the part name for plain writing would follow this link and overwrite the victim, so
    // the download has to treat the name as taken.
    fs::create_symlink(victim, dir.path() / "Setup.exe.part", error);
    if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
    server.add(ScriptedResponse::ok("package"));

    const DownloadOutcome outcome =
        download_update_file(client, server.url("/Setup.exe"), target, 5.0, {});

    // Setup.exe itself is free, yet the taken part name alone rules out that candidate.
    ASSERT_EQ(outcome.saved, dir.path() / "Setup (1).exe");
    EXPECT_EQ(bytes_of(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "Setup.exe.part"));
}

TEST_F(DownloadTransferTest, AFileSystemFailureGivesTheSystemsText) {
    // The folder went away after the choice.
    const DownloadTarget target{dir.path() / "gone", "Setup.exe", 0};
    server.add(ScriptedResponse::ok("package"));

    const DownloadOutcome outcome =
        download_update_file(client, server.url("/Setup.exe"), target, 5.0, {});

    EXPECT_EQ(outcome.saved, std::nullopt);
    // The text is the system's message, a colon and the path. The path is that of the part file,
    // as that is what cannot be created. The message comes from a helper because its wording
    // differs between systems.
    EXPECT_EQ(outcome.error, test_support::missing_folder_system_error().message() + ": " +
                                 (dir.path() / "gone" / "Setup.exe.part").string());
    EXPECT_THAT(names_in(dir.path()), IsEmpty());
}

TEST_F(DownloadTransferTest, TheProgramsOwnOptionsRefuseHttpAndFileWithoutConnecting) {
    const http::CurlHttpClient product;  // https only
    for (const std::string& url : {server.url("/Setup.exe"), std::string("file:///etc/passwd")}) {
        // The refusal comes back in the outcome's error, so a caller of download_update_file needs
        // no handler for it.
        const DownloadOutcome outcome = fetch(url, product);
        EXPECT_EQ(outcome.saved, std::nullopt) << url;
        EXPECT_FALSE(outcome.error.empty()) << url;
    }
    EXPECT_EQ(server.connections(), 0);
    EXPECT_THAT(names_in(dir.path()), IsEmpty());
}

}  // namespace
}  // namespace tralvo::infrastructure::test

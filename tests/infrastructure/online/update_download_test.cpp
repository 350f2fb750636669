// The update package download without a window: the file name and its
// candidates, the percent and length rules, and whole transfers from the
// loopback server into a temporary folder.

#include "tralvo/infrastructure/update_download.hpp"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/infrastructure/http/curl_http_client.hpp"

#include "loopback.hpp"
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
using tralvo::test_support::TestHttpServer;
using tralvo::test_support::TempDir;
using tralvo::test_support::TempHome;

// The names in a folder, sorted.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string bytes_of(const fs::path& file) {
    return TempHome::read(file).value_or("<unreadable>");
}

TEST(DownloadFileName, TakesTheLastPathSegmentDecodedAndCleaned) {
    struct Case {
        const char* url;
        std::string expected;
    };
    const Case cases[] = {
        {"https://h.example/dl/Setup.exe", "Setup.exe"},
        // Query and fragment play no part; dot segments are resolved.
        {"https://h.example/dl/Setup.exe?x=1#top", "Setup.exe"},
        {"https://h.example/a/b/../../Setup.exe", "Setup.exe"},
        // Escapes are decoded.
        {"https://h.example/My%20Setup.exe", "My Setup.exe"},
        {"https://h.example/caf%C3%A9.zip", "caf\xC3\xA9.zip"},
        // Hostile names lose their separators, control characters and
        // leading dots.
        {"https://h.example/x/%2F..%2F.profile", "profile"},
        {"https://h.example/..%5C..%5Cevil.exe", "evil.exe"},
        {"https://h.example/.bashrc", "bashrc"},
        {"https://h.example/%01a%0Ab%7F.exe", "ab.exe"},
        {"https://h.example/%C2%85x%C2%9F.exe", "x.exe"},
        // Ill-formed UTF-8 is repaired, not passed on.
        {"https://h.example/%FF.exe", "\xEF\xBF\xBD.exe"},
        // ".." and nothing give the fallback built from the version.
        {"https://h.example/dl/%2E%2E", "Tralvo-2.1.0.zip"},
        {"https://h.example/dl/", "Tralvo-2.1.0.zip"},
        {"https://h.example", "Tralvo-2.1.0.zip"},
        {"not a url", "Tralvo-2.1.0.zip"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(download_file_name(c.url, "2.1.0"), c.expected) << c.url;
}

TEST(DownloadFileName, TheFallbackCleansTheVersionToo) {
    EXPECT_EQ(download_file_name("https://h.example/", "../../v2\x01"), "Tralvo-v2.zip");
    EXPECT_EQ(download_file_name("https://h.example/", "/.."), "Tralvo.zip");
    EXPECT_EQ(download_file_name("https://h.example/", ""), "Tralvo.zip");
}

TEST(DownloadFileName, ALongNameIsShortenedSoThatItsPartFileFits) {
    const std::string stem(300, 'a');
    const std::string name = download_file_name("https://h.example/" + stem + ".exe", "1");
    EXPECT_EQ(name, std::string(246, 'a') + ".exe");
    EXPECT_EQ(name.size() + kPartSuffix.size(), kMaxFileNameBytes);

    // Never inside a character.
    std::string wide;
    for (int i = 0; i < 200; ++i)
        wide += "%C3%A9";
    const std::string cut = download_file_name("https://h.example/" + wide + ".exe", "1");
    EXPECT_EQ(cut.size(), 123 * 2 + 4u);
    EXPECT_EQ(cut.substr(cut.size() - 6), "\xC3\xA9.exe");

    // A suffix that leaves no room for a stem is shortened with the rest.
    const std::string odd = download_file_name("https://h.example/x." + stem, "1");
    EXPECT_EQ(odd, "x." + std::string(248, 'a'));
}

TEST(DownloadTargetTest, CountsUpFromTheFirstNamesStemAndSuffix) {
    struct Case {
        const char* name;
        std::uint64_t counter;
        std::string expected;
    };
    const Case cases[] = {
        {"Setup.exe", 0, "Setup.exe"},
        {"Setup.exe", 1, "Setup (1).exe"},
        {"Setup.exe", 2, "Setup (2).exe"},
        {"paket.tar.gz", 1, "paket.tar (1).gz"},
        {"installer", 1, "installer (1)"},
        {"Setup.", 3, "Setup (3)."},
        {"Tralvo-2.1.0.zip", 1, "Tralvo-2.1.0 (1).zip"},
    };
    for (const Case& c : cases) {
        const DownloadTarget target{"/d", c.name, c.counter};
        EXPECT_EQ(target.path(), fs::path("/d") / c.expected) << c.name << " " << c.counter;
        EXPECT_EQ(target.part_path(), fs::path("/d") / (c.expected + ".part"));
    }
    // A counted name still fits with its part suffix.
    const DownloadTarget long_one{"/d", std::string(246, 'a') + ".exe", 12};
    EXPECT_EQ(long_one.part_path().filename().string().size(), kMaxFileNameBytes);
    EXPECT_EQ(long_one.path().filename().string(), std::string(241, 'a') + " (12).exe");
}

TEST(DownloadTargetTest, SkipsEverythingThatExistsDanglingLinksAndFoldersIncluded) {
    TempDir dir;
    dir.write("Setup.exe", "mine");
    fs::create_directory(dir.path() / "Setup (1).exe");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "Setup (2).exe");

    const DownloadTarget target = choose_download_target(dir.path(), "Setup.exe");

    EXPECT_EQ(target.path(), dir.path() / "Setup (3).exe");
    // Each download counts from the first name again.
    EXPECT_EQ(choose_download_target(dir.path(), "other.exe").path(), dir.path() / "other.exe");
}

TEST(DownloadTargetTest, TheFolderIsDownloadsWhenThereIsOneElseTheHome) {
    TempHome home;
    EXPECT_EQ(download_folder(home.path()), home.path());
    TempHome::write(home.path() / "Downloads", "a file, not a folder");
    EXPECT_EQ(download_folder(home.path()), home.path());
    fs::remove(home.path() / "Downloads");
    fs::create_directory(home.path() / "Downloads");
    EXPECT_EQ(download_folder(home.path()), home.path() / "Downloads");

    EXPECT_EQ(download_destination("https://h.example/p/Setup.exe?x=1", "2.0").path(),
              home.path() / "Downloads" / "Setup.exe");
    // Nothing was created.
    EXPECT_THAT(names_in(home.path() / "Downloads"), IsEmpty());
}

TEST(DownloadNumbers, PercentIsWholeCappedAndExactForLargeSizes) {
    struct Case {
        std::uint64_t received;
        std::uint64_t expected;
        int percent;
    };
    const std::uint64_t max = UINT64_MAX;
    const Case cases[] = {
        {0, 10, 0},
        {1, 3, 33},
        {2, 3, 66},
        {10, 10, 100},
        {11, 10, 100},  // a longer body never shows more than 100 %
        {std::uint64_t{1} << 40, std::uint64_t{1} << 41, 50},
        {max - 1, max, 99},
        {max / 100 * 3, max, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(download_percent(c.received, c.expected), c.percent)
            << c.received << "/" << c.expected;
}

TEST(DownloadNumbers, ContentLengthIsReadAsIntReadsIt) {
    EXPECT_EQ(expected_length(std::nullopt), 0u);
    EXPECT_EQ(expected_length(""), 0u);
    EXPECT_EQ(expected_length("1200"), 1200u);
    EXPECT_EQ(expected_length(" 12 "), 12u);
    EXPECT_EQ(expected_length("1_000"), 1000u);
    EXPECT_EQ(expected_length("0"), 0u);
    for (const char* bad : {"abc", "-1", "1.5", "12x", "99999999999999999999999"})
        EXPECT_THROW(expected_length(std::string(bad)), DownloadError) << bad;
}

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
    for (int i = 0; i < 300000; ++i)
        payload += static_cast<char>(i * 7 % 251);
    server.add(ScriptedResponse::ok(payload));

    const DownloadOutcome outcome = fetch(server.url("/dl/Setup.exe"));

    EXPECT_EQ(outcome.error, "");
    ASSERT_EQ(outcome.saved, dir.path() / "Setup.exe");
    EXPECT_EQ(bytes_of(*outcome.saved), payload);
    EXPECT_THAT(names_in(dir.path()), ElementsAre("Setup.exe"));
    ASSERT_GT(progress.size(), 1u);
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
    EXPECT_THAT(progress, IsEmpty());
}

TEST_F(DownloadTransferTest, EveryFailureLeavesTheFolderEmpty) {
    struct Case {
        const char* what;
        ScriptedResponse response;
        std::string error_part;
    };
    ScriptedResponse truncated = ScriptedResponse::ok(std::string(100000, 'x'));
    truncated.close_after_bytes = 50000;
    ScriptedResponse bad_length = ScriptedResponse::ok("12345");
    bad_length.content_length = "lima";
    ScriptedResponse negative = ScriptedResponse::ok("12345");
    negative.content_length = "-5";
    ScriptedResponse stalled = ScriptedResponse::ok(std::string(100000, 's'));
    stalled.stall_after_bytes = 40000;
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
        progress.clear();
        const DownloadOutcome outcome = fetch(one.url("/Setup.exe"), 1.0);
        EXPECT_EQ(outcome.saved, std::nullopt);
        EXPECT_THAT(outcome.error, HasSubstr(c.error_part));
        EXPECT_FALSE(outcome.error.empty());
        EXPECT_THAT(names_in(dir.path()), IsEmpty());
    }
}

TEST_F(DownloadTransferTest, ANameTakenDuringTheTransferIsLeftAlone) {
    const DownloadTarget target = choose_download_target(dir.path(), "Setup.exe");
    // Appeared after the choice: the final name, and another download's part
    // file at the next candidate.
    dir.write("Setup.exe", "the user's own");
    dir.write("Setup (1).exe.part", "another download");
    server.add(ScriptedResponse::ok("package"));

    const DownloadOutcome outcome =
        download_update_file(client, server.url("/Setup.exe"), target, 5.0, {});

    ASSERT_EQ(outcome.saved, dir.path() / "Setup (2).exe");
    EXPECT_EQ(bytes_of(dir.path() / "Setup.exe"), "the user's own");
    EXPECT_EQ(bytes_of(dir.path() / "Setup (1).exe.part"), "another download");
    EXPECT_EQ(bytes_of(dir.path() / "Setup (2).exe"), "package");
}

TEST_F(DownloadTransferTest, APartFileLinkIsNeverFollowed) {
    TempDir elsewhere;
    const fs::path victim = elsewhere.write("victim", "precious");
    const DownloadTarget target = choose_download_target(dir.path(), "Setup.exe");
    fs::create_symlink(victim, dir.path() / "Setup.exe.part");
    server.add(ScriptedResponse::ok("package"));

    const DownloadOutcome outcome =
        download_update_file(client, server.url("/Setup.exe"), target, 5.0, {});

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
    EXPECT_EQ(outcome.error,
              "No such file or directory: " + (dir.path() / "gone" / "Setup.exe.part").string());
    EXPECT_THAT(names_in(dir.path()), IsEmpty());
}

TEST_F(DownloadTransferTest, TheProgramsOwnOptionsRefuseHttpAndFileWithoutConnecting) {
    const http::CurlHttpClient product;  // https only
    for (const std::string& url : {server.url("/Setup.exe"), std::string("file:///etc/passwd")}) {
        const DownloadOutcome outcome = fetch(url, product);
        EXPECT_EQ(outcome.saved, std::nullopt) << url;
        EXPECT_FALSE(outcome.error.empty()) << url;
    }
    EXPECT_EQ(server.connections(), 0);
    EXPECT_THAT(names_in(dir.path()), IsEmpty());
}

}  // namespace
}  // namespace tralvo::infrastructure::test

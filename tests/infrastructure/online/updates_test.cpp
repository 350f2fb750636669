// The update check against the loopback server.

#include "tralvo/infrastructure/updates.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/infrastructure/http/curl_http_client.hpp"

#include "loopback.hpp"
#include "support/http_test_server.hpp"

namespace tralvo::infrastructure::test {
namespace {

using ::testing::HasSubstr;
using tralvo::test_support::ClosedPort;
using tralvo::test_support::ScriptedResponse;
using tralvo::test_support::TestHttpServer;
using namespace std::string_literals;

// In seconds, judging by the stalled-server test, where an answer held back for 3 s has to end in
// "timed out".
constexpr double kShortTimeout = 1.0;

// gtest builds a new fixture for each test, so each starts with an empty response script and no
// recorded requests. The client gets the loopback options, since the program's own client refuses
// plain http, as the last test in this file shows.
class UpdateCheckTest : public ::testing::Test {
  protected:
    // Queues one 200 answer before asking, so the request finds it waiting. Each call adds one
    // answer and uses it up, which is why tests can call this in a loop against the same server.
    UpdateResult check(const std::string& body) {
        server.add(ScriptedResponse::ok(body));
        return check_for_update(client, server.url("/tralvo/update.json"), "1.0.0", kShortTimeout);
    }

    // The common shape of a failed check: an error text, no offer, and the running version still
    // reported. It fits checks made with "1.0.0" as the current version, because that text is
    // compared here.
    static void expect_failed(const UpdateResult& result) {
        EXPECT_FALSE(result.available);
        EXPECT_FALSE(result.info);
        EXPECT_TRUE(result.error);
        EXPECT_EQ(result.current_version, "1.0.0");
    }

    TestHttpServer server;
    http::CurlHttpClient client{loopback_options()};
};

TEST_F(UpdateCheckTest, ANewerVersionIsOffered) {
    const UpdateResult result =
        check(R"({"version": "1.2.0", "download_url": "https://delmoran.example/Tralvo-1.2.0.zip",)"
              R"( "published": "2025-01-01", "notes": "Perbaikan"})");

    EXPECT_EQ(result.current_version, "1.0.0");
    EXPECT_TRUE(result.available);
    EXPECT_EQ(result.error, std::nullopt);
    ASSERT_TRUE(result.info);
    // Comparing the whole struct fixes which manifest member lands in which field: version,
    // download address, publishing date, notes.
    EXPECT_EQ(*result.info, (UpdateInfo{"1.2.0", "https://delmoran.example/Tralvo-1.2.0.zip",
                                        "2025-01-01", "Perbaikan"}));

    const auto requests = server.requests();
    // An assertion that stops the test, because requests[0] below would read past the end if
    // nothing had arrived.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/tralvo/update.json");
    EXPECT_EQ(requests[0].header("User-Agent"), "Tralvo-Update-Checker");
}

TEST_F(UpdateCheckTest, TheSameOrAnOlderVersionIsUpToDate) {
    // None of these is newer than 1.0.0: "v1.0.0" loses its v and is equal, 0.9.9 is lower in the
    // first part, and "1.0" is older because it has fewer parts. Being up to date is no failure,
    // so neither an offer nor an error is set.
    for (const char* version : {"1.0.0", "0.9.9", "v1.0.0", "1.0"}) {
        const UpdateResult result =
            check(std::string(R"({"version": ")") + version + R"(", "url": "https://x"})");
        EXPECT_FALSE(result.available) << version;
        EXPECT_EQ(result.info, std::nullopt) << version;
        EXPECT_EQ(result.error, std::nullopt) << version;
    }
}

// A body that cannot be read as a JSON object with a version is searched for the first three
// numbers joined by dots. An offer found that way carries the version and nothing else.
TEST_F(UpdateCheckTest, BodiesThatAreNoManifestFallBackToTheFirstTriple) {
    struct Case {
        const char* name;
        std::string body;
        // Empty when the triple found is not newer than 1.0.0; the check then still ends without
        // an error.
        std::optional<std::string> offered;
    };
    // The s suffix on the NUL case matters: a plain literal would be converted to std::string only
    // up to the NUL, leaving a valid manifest and a different test. With it the body keeps the
    // bytes after the NUL, so it is no longer one JSON document.
    const Case cases[] = {
        {"a release page", "<html><h1>Tralvo v2.1.0</h1></html>", "2.1.0"},
        {"an array", R"(["2.1.0"])", "2.1.0"},
        {"a manifest behind a byte-order mark",
         "\xEF\xBB\xBF{\"version\": \"1.2.0\", \"download_url\": \"https://x/1.2.0.zip\"}",
         "1.2.0"},
        {"a manifest with a NUL byte and more after it",
         "{\"version\": \"1.2.0\", \"download_url\": \"https://x/1.2.0.zip\"}\0{}"s, "1.2.0"},
        {"no version, a triple elsewhere", R"({"notes": "since 3.0.1", "url": "https://x"})",
         "3.0.1"},
        {"an older triple", "release 0.9.0", std::nullopt},
    };
    for (const Case& c : cases) {
        const UpdateResult result = check(c.body);
        EXPECT_EQ(result.error, std::nullopt) << c.name;
        EXPECT_EQ(result.available, c.offered.has_value()) << c.name;
        if (c.offered) {
            ASSERT_TRUE(result.info) << c.name;
            // The download address is lost with the manifest.
            EXPECT_EQ(*result.info, (UpdateInfo{*c.offered, "", "", ""})) << c.name;
        }
    }
}

TEST_F(UpdateCheckTest, InvalidUtf8IsReplacedNotFatal) {
    const UpdateResult result = check("{\"version\": \"1.2.0\", \"notes\": \"caf\xE9 \xFF\"}");

    EXPECT_EQ(result.error, std::nullopt);
    ASSERT_TRUE(result.info);
    // EF BF BD is U+FFFD, the replacement character. E9 announces a three-byte sequence but a
    // space follows, so that byte alone is replaced and the space survives; FF cannot occur in
    // UTF-8 and is replaced too.
    EXPECT_EQ(result.info->notes, "caf\xEF\xBF\xBD \xEF\xBF\xBD");
}

TEST_F(UpdateCheckTest, AnUnreadableResponseIsAParseError) {
    // Each body fails both ways of reading: none is a manifest with a non-empty version, and none
    // holds a dotted triple to fall back on.
    for (const char* body : {"", "no version here", R"({"version": ""})"}) {
        const UpdateResult result = check(body);
        expect_failed(result);
        EXPECT_EQ(result.error, "Tidak dapat mengurai respons pembaruan.") << body;
    }
}

TEST_F(UpdateCheckTest, AnErrorStatusIsNotParsed) {
    // The body offers 9.9.9, so parsing it despite the 404 would produce an offer and fail the
    // checks below.
    server.add(ScriptedResponse::with_status(404, "Not Found", R"({"version": "9.9.9"})"));

    const UpdateResult result = check_for_update(client, server.url(), "1.0.0", kShortTimeout);

    expect_failed(result);
    EXPECT_EQ(result.error, "HTTP Error 404: Not Found");
}

TEST_F(UpdateCheckTest, RedirectsAreFollowedOnlyOnAllowedSchemes) {
    server.add(ScriptedResponse::redirect(302, "/v2/update.json"));
    server.add(ScriptedResponse::ok(R"({"version": "1.1.0"})"));
    const UpdateResult followed = check_for_update(client, server.url(), "1.0.0", kShortTimeout);
    EXPECT_TRUE(followed.available);
    // Index 1 is the request made after the redirect; at() throws if the client never made it.
    EXPECT_EQ(server.requests().at(1).target, "/v2/update.json");

    http::HttpOptions options = loopback_options();
    // Narrows the schemes for redirects alone. The first request still goes out over http, so the
    // refusal can come only from the redirect target.
    options.redir_protocols = "https";
    TestHttpServer plain;
    // The two answers queued above are used up by now, so this redirect is the next one served. It
    // points to a second server, whose connection count shows whether the client went there.
    server.add(ScriptedResponse::redirect(302, plain.url("/update.json")));
    const UpdateResult refused =
        check_for_update(http::CurlHttpClient(options), server.url(), "1.0.0", kShortTimeout);
    expect_failed(refused);
    EXPECT_EQ(plain.connections(), 0);
}

TEST_F(UpdateCheckTest, AStalledServerEndsTheCheckWithinTheTimeout) {
    ScriptedResponse slow = ScriptedResponse::ok(R"({"version": "1.2.0"})");
    // Longer than the 1 s timeout. The delayed body holds a newer version, so a check that waited
    // for it would report an offer instead of a failure.
    slow.delay_before_headers = std::chrono::seconds(3);
    server.add(slow);

    const Stopwatch watch;
    const UpdateResult result = check_for_update(client, server.url(), "1.0.0", kShortTimeout);

    EXPECT_LT(watch.elapsed(), kTimeoutBound);
    expect_failed(result);
    EXPECT_EQ(result.error, "timed out");
}

TEST_F(UpdateCheckTest, NetworkFailuresBecomeTheErrorText) {
    const ClosedPort closed;
    const std::string refused_url = closed.url("/update.json");
    const UpdateResult refused = check_for_update(client, refused_url, "1.0.0", kShortTimeout);
    expect_failed(refused);
    // Pins the address in the message, not the wording around it.
    EXPECT_THAT(*refused.error, HasSubstr("127.0.0.1"));

    // 1024 * 1024 + 1 = 1,048,577 bytes, one more than 1 MiB. The blanks hold no version, so
    // without the size check the result would be the parse error and not this message.
    ScriptedResponse huge = ScriptedResponse::ok(std::string(1024 * 1024 + 1, ' '));
    server.add(huge);
    const UpdateResult too_large = check_for_update(client, server.url(), "1.0.0", kShortTimeout);
    expect_failed(too_large);
    EXPECT_EQ(too_large.error, "respons terlalu besar");
}

TEST(UpdateCheckDefaults, TheProgramsClientRefusesPlainHttpWithoutConnecting) {
    TestHttpServer server;
    server.add(ScriptedResponse::ok(R"({"version": "9.0.0"})"));

    const UpdateResult result = check_for_update(server.url("/update.json"), "1.0.0");

    EXPECT_FALSE(result.available);
    EXPECT_TRUE(result.error);
    EXPECT_EQ(server.connections(), 0);
}

}  // namespace
}  // namespace tralvo::infrastructure::test

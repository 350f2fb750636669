// The usage ping against the loopback server.

#include "tralvo/infrastructure/usage_stats.hpp"

#include <gtest/gtest.h>

#include "tralvo/infrastructure/http/curl_http_client.hpp"
#include "tralvo/platform/platform.hpp"

#include "loopback.hpp"
#include "support/http_test_server.hpp"

namespace tralvo::infrastructure::test {
namespace {

using tralvo::test_support::ClosedPort;
using tralvo::test_support::ScriptedResponse;
using tralvo::test_support::TestHttpServer;

constexpr double kShortTimeout = 1.0;
constexpr const char* kDeviceId = "TR-0A1B-2C3D-4E5F-6071-8293-A4B5-C6D7-E8F9";

// The system's member of the message: "platform": "linux" (or "windows").
std::string platform_member() {
    return R"("platform": ")" + std::string(platform::ping_platform()) + "\"";
}

// The member server serves tests that look at a single exchange or expect none, while sent_body()
// starts a server of its own for each call, so its request count stays at one however many cases a
// test loops over.
class UsagePingTest : public ::testing::Test {
  protected:
    // Sends one ping answered with 204 and returns the body the server got.
    std::string sent_body(std::string_view version, std::string_view event,
                          std::string_view device_id, std::int64_t count) {
        TestHttpServer one;
        one.add(ScriptedResponse::with_status(204, "No Content"));
        EXPECT_TRUE(report_activity(client, one.url("/tralvo/counter.php"), version, event,
                                    device_id, count, kShortTimeout));
        const auto requests = one.requests();
        // The placeholder equals no expected JSON text, so a missing or repeated request shows up
        // as a readable mismatch in the caller instead of an out-of-range read.
        return requests.size() == 1 ? requests[0].body : std::string("<no request>");
    }

    TestHttpServer server;
    http::CurlHttpClient client{loopback_options()};
};

// Covers the whole request: method, path, protocol version, headers and body. The 204 answer has
// no body, so success rests on the status.
TEST_F(UsagePingTest, SendsOneJsonPostWithTheProgramsHeaders) {
    server.add(ScriptedResponse::with_status(204, "No Content"));

    EXPECT_TRUE(report_activity(client, server.url("/tralvo/counter.php"), "1.0.0", "first_run",
                                kDeviceId, 1, kShortTimeout));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/tralvo/counter.php");
    EXPECT_EQ(request.version, "HTTP/1.1");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("User-Agent"), "Tralvo-Usage-Reporter");
    // The length is counted in bytes of the body as received, which is what std::string::size()
    // gives.
    EXPECT_EQ(request.header("Content-Length"), std::to_string(request.body.size()));
    // The body is compared as text, not as parsed JSON, so the order of the members and the blanks
    // after colons and commas are part of what is checked.
    EXPECT_EQ(request.body, R"({"event": "first_run", "version": "1.0.0", )" + platform_member() +
                                R"(, "count": 1, "id": ")" + kDeviceId + "\"}");
}

TEST_F(UsagePingTest, TheMessageHoldsExactlyItsMembers) {
    struct Case {
        const char* name;
        std::string version;
        std::string event;
        std::string device_id;
        std::int64_t count;
        std::string body;
    };
    // The part shared by the "active" cases, up to and including the platform; each case appends
    // its own count, its id if it has one, and the closing brace.
    const std::string active = R"({"event": "active", "version": "1.0.0", )" + platform_member();
    const Case cases[] = {
        {"no id", "1.0.0", "active", "", 3, active + R"(, "count": 3})"},
        {"count 0", "1.0.0", "active", "", 0, active + R"(, "count": 1})"},
        {"negative count", "1.0.0", "active", "X", -7, active + R"(, "count": 1, "id": "X"})"},
        {"count 5", "1.0.0", "active", "", 5, active + R"(, "count": 5})"},
        {"non-ASCII and quotes", "1.0.0-\xC3\xA9", "aktif \xF0\x9F\x98\x80 \"x\"", "", 1,
         R"({"event": "aktif \ud83d\ude00 \"x\"", "version": "1.0.0-\u00e9", )" +
             platform_member() + R"(, "count": 1})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sent_body(c.version, c.event, c.device_id, c.count), c.body) << c.name;
    }
}

// Any of the tested 2xx codes counts, with or without a body; 3xx, 4xx and 5xx do not.
TEST_F(UsagePingTest, OnlyASuccessStatusIsASuccess) {
    struct Case {
        ScriptedResponse response;
        bool ok;
    };
    const Case cases[] = {
        {ScriptedResponse::with_status(200, "OK", "counted"), true},
        {ScriptedResponse::with_status(201, "Created"), true},
        {ScriptedResponse::with_status(204, "No Content"), true},
        {ScriptedResponse::with_status(404, "Not Found", "missing"), false},
        {ScriptedResponse::with_status(500, "Internal Server Error"), false},
        // A redirect is not followed: one connection, and a failure.
        {ScriptedResponse::redirect(302, "/tralvo/counter2.php"), false},
        {ScriptedResponse::redirect(301, "/tralvo/counter2.php"), false},
    };
    for (const Case& c : cases) {
        TestHttpServer one;
        one.add(c.response);
        // A second answer that would succeed. If the client followed a redirect it would receive
        // this 204 and report true, so the expected false tells the two apart.
        one.add(ScriptedResponse::with_status(204, "No Content"));
        EXPECT_EQ(report_activity(client, one.url("/tralvo/counter.php"), "1.0.0", "active", "", 1,
                                  kShortTimeout),
                  c.ok)
            << c.response.status;
        // One connection for failures as well: a refused ping is not tried again on a new
        // connection.
        EXPECT_EQ(one.connections(), 1) << c.response.status;
    }
}

TEST_F(UsagePingTest, NoAnswerIsAFailureWithinTheTimeout) {
    ScriptedResponse silent = ScriptedResponse::with_status(204, "No Content");
    // Longer than the 1 s timeout. The late answer is a 204, so waiting for it would turn the
    // result into true.
    silent.delay_before_headers = std::chrono::seconds(3);
    server.add(silent);

    const Stopwatch watch;
    EXPECT_FALSE(report_activity(client, server.url(), "1.0.0", "active", "", 1, kShortTimeout));
    EXPECT_LT(watch.elapsed(), kTimeoutBound);

    // The second kind of silence: nothing accepts the connection, and the failure comes back as
    // false and not as an exception.
    const ClosedPort closed;
    const std::string nobody = closed.url();
    EXPECT_FALSE(report_activity(client, nobody, "1.0.0", "active", "", 1, kShortTimeout));
}

// Both overloads, with and without a client, treat an empty address as a failure and return false
// without throwing. The arguments after the version are left to their defaults.
TEST_F(UsagePingTest, AnEmptyAddressSendsNothing) {
    EXPECT_FALSE(report_activity(client, "", "1.0.0"));
    EXPECT_FALSE(report_activity("", "1.0.0"));
    EXPECT_EQ(server.connections(), 0);
}

// The overload without a client uses the program's own settings, unlike the fixture's loopback
// options. The queued 204 would make the ping succeed if plain http were let through.
TEST(UsagePingDefaults, TheProgramsClientRefusesPlainHttpWithoutConnecting) {
    TestHttpServer server;
    server.add(ScriptedResponse::with_status(204, "No Content"));

    EXPECT_FALSE(report_activity(server.url("/counter.php"), "1.0.0"));
    EXPECT_EQ(server.connections(), 0);
}

}  // namespace
}  // namespace tralvo::infrastructure::test

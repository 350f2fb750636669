/*
 * Runs the curl client against scripted loopback servers and checks both sides: what the caller
 * gets back and what the server saw. A test first queues its responses, which are served in order,
 * then sends requests and reads the server's record of them. Failures are compared as text through
 * failure_of, which accepts HttpError alone. The time-out and cancel tests also measure the
 * elapsed time, since the right error after too long a wait would still be wrong. The download
 * tests reuse the same fixture and add a sink that records the streamed body.
 */
#include <atomic>
#include <cmath>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/infrastructure/http/curl_http_client.hpp"

#include "loopback.hpp"
#include "support/http_test_server.hpp"

namespace tralvo::infrastructure::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using tralvo::test_support::ClosedPort;
using tralvo::test_support::ScriptedResponse;
using tralvo::test_support::TestHttpServer;

using namespace std::chrono_literals;

class HttpClientTest : public ::testing::Test {
  protected:
    // Members are destroyed in reverse order, so the client is gone before the server it talks to.
    TestHttpServer server;
    http::CurlHttpClient client{loopback_options()};
};

TEST_F(HttpClientTest, GetReturnsTheBodyAndSendsTheRequestAsGiven) {
    server.add(ScriptedResponse::ok("{\"a\": 1}"));
    http::Request request = request_to(server.url("/tralvo/update.json?x=1"));
    request.headers.emplace_back("X-Extra", "yes");

    const http::HttpResponse response = client.get(request);

    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.reason, "OK");
    EXPECT_EQ(response.body, "{\"a\": 1}");
    const auto requests = server.requests();
    // Stops the test here if nothing arrived, as the next line would index an empty list.
    ASSERT_EQ(requests.size(), 1u);
    const auto& seen = requests[0];
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.target, "/tralvo/update.json?x=1");
    EXPECT_EQ(seen.version, "HTTP/1.1");
    EXPECT_EQ(seen.header("User-Agent"), "Agent/1");
    EXPECT_EQ(seen.header("X-Extra"), "yes");
}

TEST_F(HttpClientTest, ErrorStatusesNameTheirCodeAndReason) {
    struct Case {
        int status;
        std::string reason;
        std::string expected;
    };
    // In the ISO-8859-1 row the single byte EA has to come out as the two UTF-8 bytes C3 AA, so
    // that the error text is valid UTF-8.
    const Case cases[] = {
        {404, "Not Found", "HTTP Error 404: Not Found"},
        {500, "Server Broke", "HTTP Error 500: Server Broke"},
        // An empty reason is taken from the standard phrases.
        {503, "", "HTTP Error 503: Service Unavailable"},
        // Reason bytes are ISO-8859-1.
        {400, "Mauvaise requ\xEAte", "HTTP Error 400: Mauvaise requ\xC3\xAAte"},
        {302, "Found", "HTTP Error 302: Found"},  // a redirect without a Location
    };
    for (const Case& c : cases) {
        // A server of its own for each case holds just one response, so a case that goes wrong
        // cannot shift the answers of the next.
        TestHttpServer one;
        one.add(ScriptedResponse::with_status(c.status, c.reason, "error page"));
        EXPECT_EQ(failure_of([&] { client.get(request_to(one.url())); }), c.expected) << c.status;
    }
}

TEST_F(HttpClientTest, FollowsRedirectsOnTheAllowedSchemes) {
    // The first Location is relative and has to be resolved against the request's URL, the second
    // is absolute. The third response is the one whose body counts.
    server.add(ScriptedResponse::redirect(302, "/moved"));
    server.add(ScriptedResponse::redirect(301, server.url("/final")));
    server.add(ScriptedResponse::ok("here"));

    EXPECT_EQ(client.get(request_to(server.url("/start"))).body, "here");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].target, "/moved");
    EXPECT_EQ(requests[2].target, "/final");
}

TEST_F(HttpClientTest, RefusesARedirectToASchemeItMayNotUse) {
    http::HttpOptions options = loopback_options();
    // Only the list for redirects is narrowed. The first request may still use http, so the
    // failure can come from the redirect alone.
    options.redir_protocols = "https";
    const http::CurlHttpClient strict(options);
    TestHttpServer target;
    server.add(ScriptedResponse::redirect(302, target.url("/plain")));

    EXPECT_THAT(failure_of([&] { strict.get(request_to(server.url())); }), HasSubstr("http"));
    // No connection at all shows that the scheme is checked before the target is contacted.
    EXPECT_EQ(target.connections(), 0);
}

TEST_F(HttpClientTest, RequestsWithoutFollowingReportTheRedirectAsAFailure) {
    server.add(ScriptedResponse::redirect(302, "/elsewhere"));
    http::Request request = request_to(server.url());
    // The 302 is then the final answer and fails like any other error status, although it has a
    // usable Location.
    request.follow_redirects = false;

    EXPECT_EQ(failure_of([&] { client.get(request); }), "HTTP Error 302: Found");
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(HttpClientTest, GivesUpOnASilentServerWithinTheTimeout) {
    struct Case {
        const char* name;
        ScriptedResponse response;
    };
    ScriptedResponse before_headers = ScriptedResponse::ok("late");
    // Three seconds is longer than both the one-second time-out of request_to and kTimeoutBound,
    // so a client that waited for the answer would fail the timing check.
    before_headers.delay_before_headers = 3s;
    ScriptedResponse mid_body = ScriptedResponse::ok(std::string(100, 'x'));
    // The count starts at the first header byte, so 60 lets the headers through and stops early in
    // the body.
    mid_body.stall_after_bytes = 60;
    const Case cases[] = {{"before the headers", before_headers}, {"in the body", mid_body}};

    for (const Case& c : cases) {
        TestHttpServer slow;
        slow.add(c.response);
        const Stopwatch watch;
        EXPECT_EQ(failure_of([&] { client.get(request_to(slow.url())); }), "timed out") << c.name;
        EXPECT_LT(watch.elapsed(), kTimeoutBound) << c.name;
    }
}

TEST_F(HttpClientTest, ASlowButSteadyBodyIsNoTimeout) {
    // Each wait is bounded, not the whole transfer: a body that keeps coming
    // may take longer than the time-out in all.
    ScriptedResponse response = ScriptedResponse::ok("steady");
    response.stall_after_bytes = 60;  // inside the body
    server.add(response);
    // get blocks this thread until the body is complete, so the stall has to be ended from another
    // one.
    std::thread release([&] {
        std::this_thread::sleep_for(600ms);
        server.release_stall();
    });
    http::Request request = request_to(server.url());
    // Longer than the pause of 600 ms, so the silence in the body stays within the time-out.
    request.timeout = 900ms;
    EXPECT_EQ(client.get(request).body, "steady");
    // The thread uses the fixture's server by reference and has to end before the fixture does.
    release.join();
}

TEST_F(HttpClientTest, TransportFailuresCarryTheClientsText) {
    ScriptedResponse cut = ScriptedResponse::ok(std::string(100, 'x'));
    // Headers count here too, so the connection closes well before the 100 announced body bytes
    // have been sent. libcurl reports that as a closed transfer and not as a short success.
    cut.close_after_bytes = 80;
    server.add(cut);

    EXPECT_THAT(failure_of([&] { client.get(request_to(server.url())); }),
                HasSubstr("transfer closed"));
    const ClosedPort nobody;
    const std::string refused = failure_of([&] { client.get(request_to(nobody.url())); });
    EXPECT_THAT(refused, HasSubstr("127.0.0.1"));
    EXPECT_THAT(failure_of([&] { client.get(request_to("not a url")); }), ::testing::Not(""));
}

TEST_F(HttpClientTest, ABodyOverTheCapFails) {
    server.add(ScriptedResponse::ok("0123456789"));
    server.add(ScriptedResponse::ok("0123456789A"));
    http::Request request = request_to(server.url());
    // The cap is inclusive: the body of ten bytes passes and the one of eleven fails.
    request.max_body_bytes = 10;

    EXPECT_EQ(client.get(request).body, "0123456789");
    EXPECT_EQ(failure_of([&] { client.get(request); }), "respons terlalu besar");
}

TEST_F(HttpClientTest, PostSendsTheBodyAndDoesNotWaitForTheResponseBody) {
    // The answer's body never finishes; the status alone decides.
    ScriptedResponse response = ScriptedResponse::ok("never read");
    response.stall_after_bytes = 60;  // the 58 header bytes and a little more
    server.add(response);
    http::Request request = request_to(server.url("/counter.php"));
    request.body = "{\"k\": \"v\"}";
    request.headers.emplace_back("Content-Type", "application/json");

    // Waiting for the stalled body would take the full one-second time-out. A bound of 900 ms
    // therefore tells a client that stops at the status from one that waits.
    const Stopwatch watch;
    EXPECT_EQ(client.post(request).status, 200);
    EXPECT_LT(watch.elapsed(), 900ms);

    const auto seen = server.requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, "{\"k\": \"v\"}");
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    EXPECT_EQ(seen.header("Content-Length"), "10");
    // libcurl can add "Expect: 100-continue" to a POST and then hold the body back until the
    // server agrees, so the header has to be absent.
    EXPECT_EQ(seen.header("Expect"), std::nullopt);
}

TEST_F(HttpClientTest, PostFailsOnAnErrorStatus) {
    server.add(ScriptedResponse::with_status(500, "Internal Server Error", "oops"));
    http::Request request = request_to(server.url());
    request.body = "x";
    EXPECT_EQ(failure_of([&] { client.post(request); }), "HTTP Error 500: Internal Server Error");
}

TEST(HttpClientDefaults, ProductOptionsRefusePlainHttpAndFilesWithoutConnecting) {
    TestHttpServer server;
    const http::CurlHttpClient client;  // https only
    for (const std::string& url : {server.url("/update.json"), std::string("file:///etc/passwd")}) {
        EXPECT_THAT(failure_of([&] { client.get(request_to(url)); }), HasSubstr("not supported"))
            << url;
    }
    // Checked after both URLs: the http one points at this very server and must still have been
    // refused before connecting.
    EXPECT_EQ(server.connections(), 0);
}

TEST(HttpClientTimeout, SecondsConvertToAtLeastOneMillisecond) {
    // A fraction of a millisecond is not cut off: 0.0015 s is 1.5 ms and gives 2 ms. Zero,
    // negative values and NaN give the floor of 1 ms, because libcurl takes a transfer time-out of
    // zero as no limit. Huge values stop at 24 hours instead of overflowing the conversion.
    EXPECT_EQ(http::timeout_from_seconds(8.0), 8000ms);
    EXPECT_EQ(http::timeout_from_seconds(0.0015), 2ms);
    EXPECT_EQ(http::timeout_from_seconds(0.0), 1ms);
    EXPECT_EQ(http::timeout_from_seconds(-3.0), 1ms);
    EXPECT_EQ(http::timeout_from_seconds(std::nan("")), 1ms);
    EXPECT_EQ(http::timeout_from_seconds(1e300), 24h);
}

// A sink that records what reaches it, and can refuse to start.
class RecordingSink : public http::Sink {
  public:
    // Throws before the head is recorded, so a refused start leaves heads as it was.
    void begin(const Head& head) override {
        if (refuse) throw std::runtime_error("disk full");
        heads.push_back(head);
    }
    // Appends a copy, so data does not depend on how long the chunk's memory lives. The count
    // shows whether the body came in pieces.
    void write(std::string_view chunk) override {
        data.append(chunk);
        ++chunks;
    }

    bool refuse = false;
    std::vector<Head> heads;
    std::string data;
    int chunks = 0;
};

// The sink is new for each test but shared by all downloads within one, so its heads and data add
// up over several calls.
class DownloadTest : public HttpClientTest {
  protected:
    RecordingSink sink;
};

TEST_F(DownloadTest, StreamsTheFinalBodyAfterOneBegin) {
    // Far larger than libcurl's default receive buffer, so the body has to reach the sink in more
    // than one write.
    const std::string payload(300000, 'p');
    server.add(ScriptedResponse::redirect(302, "/package.zip"));
    server.add(ScriptedResponse::ok(payload));

    client.download(request_to(server.url("/latest")), sink);

    // Two responses arrived but only one head: the redirect's own response must not reach the
    // sink.
    ASSERT_EQ(sink.heads.size(), 1u);
    EXPECT_EQ(sink.heads[0].status, 200);
    EXPECT_EQ(sink.heads[0].content_length, "300000");
    EXPECT_EQ(sink.data, payload);
    EXPECT_GT(sink.chunks, 1);
}

TEST_F(DownloadTest, AnEmptyBodyStillBegins) {
    ScriptedResponse empty = ScriptedResponse::ok("");
    // Without the header the length is unknown, which the head reports as nullopt and not as "0".
    // The sink still has to begin, or a receiver that creates its file there would have none for
    // an empty body.
    empty.send_content_length = false;
    server.add(empty);

    client.download(request_to(server.url()), sink);

    ASSERT_EQ(sink.heads.size(), 1u);
    EXPECT_EQ(sink.heads[0].content_length, std::nullopt);
    EXPECT_EQ(sink.data, "");
}

TEST_F(DownloadTest, FailuresReachTheCallerAndAnErrorStatusNeverBegins) {
    server.add(ScriptedResponse::with_status(404, "Not Found", "missing"));
    EXPECT_EQ(failure_of([&] { client.download(request_to(server.url()), sink); }),
              "HTTP Error 404: Not Found");
    // The error page has a body too, and nothing of it may be taken for the download.
    EXPECT_TRUE(sink.heads.empty());

    server.add(ScriptedResponse::ok("data"));
    // begin runs in the middle of a transfer, yet its exception has to arrive at the caller of
    // download, and no write may follow it.
    sink.refuse = true;
    EXPECT_THROW(client.download(request_to(server.url()), sink), std::runtime_error);
    EXPECT_TRUE(sink.data.empty());
}

TEST_F(DownloadTest, TheCancelFlagStopsAStalledTransfer) {
    ScriptedResponse response = ScriptedResponse::ok(std::string(1000, 'x'));
    response.stall_after_bytes = 500;
    server.add(response);
    std::atomic<bool> cancel{false};
    http::Request request = request_to(server.url());
    // Much longer than kTimeoutBound, so the cancel flag is the only thing that can end the
    // transfer in time.
    request.timeout = 30s;
    // The request holds just a pointer, so the flag has to live until both the download and the
    // cancelling thread are done with it.
    request.cancel = &cancel;
    std::thread canceller([&] {
        std::this_thread::sleep_for(200ms);
        cancel = true;
    });

    const Stopwatch watch;
    EXPECT_EQ(failure_of([&] { client.download(request, sink); }), "dibatalkan");
    EXPECT_LT(watch.elapsed(), kTimeoutBound);
    canceller.join();
}

}  // namespace
}  // namespace tralvo::infrastructure::test

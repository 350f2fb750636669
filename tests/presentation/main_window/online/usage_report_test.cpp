// The usage ping over a TLS loopback server: what is sent and recorded, once
// a day, what a failed ping leaves, and that the window never waits for it.

#include "tralvo/presentation/main_window/online/usage_report.hpp"

#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "tralvo/config/settings.hpp"
#include "tralvo/utils/json_text.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "online_fixture.hpp"
#include "support/gui/gui_test.hpp"
#include "support/local_noon.hpp"
#include "support/temp_home.hpp"

namespace tralvo::presentation::online_test {
namespace {

using test_support::ClosedPort;
using test_support::local_noon;
using test_support::ScriptedResponse;
using test_support::TempHome;
using test_support::TestHttpServer;
using TimePoint = std::chrono::system_clock::time_point;

// Runs the usage report with a clock the test sets, a temporary home for the state file and
// workers it can wait for. The tests then compare what the server received with what state() reads
// back from disk.
class UsageReportTest : public gui::GuiTest {
  protected:
    UsageReportTest() {
        // The settings ask this clock for the time, so a test moves to another day by assigning to
        // now.
        settings.set_clock([this] { return now.load(); });
    }
    void TearDown() override {
        // No worker may outlive the home folder it writes to.
        EXPECT_TRUE(workers.wait_all());
        GuiTest::TearDown();
    }

    // One start of the program.
    void start(const infrastructure::http::OnlineConfig& online) {
        report_usage_async(settings, online, workers.starter());
        // A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(workers.wait_all());
    }

    nlohmann::ordered_json state() const {
        // Under the home folder in force now.
        const auto text = TempHome::read(settings.usage_state_file()).value_or("{}");
        // A missing or unreadable state file becomes an empty object, so the tests can ask for
        // keys without a special case.
        return utils::strict_parse(text).value_or(nlohmann::ordered_json::object());
    }

    TempHome home;
    // Noon local time keeps the date clear of midnight. The value is atomic because the clock may
    // be read on a worker thread while the test sets a new day.
    std::atomic<TimePoint> now = local_noon(2026, 1, 5);
    config::AppSettings settings;
    Workers workers;
};

TEST_F(UsageReportTest, ASuccessfulPingSendsTheExactBodyAndRecordsTheDay) {
    utils::LogCapture log;
    const auto server = tls_server();
    server->add(ScriptedResponse::with_status(204, "No Content"));

    start(online_for(*server));

    EXPECT_EQ(workers.started(), std::vector<std::string>{"usage-report"});
    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto saved = state();
    // Stops the test if there is no id, since reading a missing key from a const json object is
    // not allowed.
    ASSERT_TRUE(saved.contains("id"));
    const std::string id = saved["id"].get<std::string>();
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/tralvo/counter.php");
    EXPECT_EQ(requests[0].header("User-Agent"), "Tralvo-Usage-Reporter");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    // Compared as raw text, so the order of the keys and the spacing count too. The id comes from
    // the state file, which ties the one sent to the one kept.
    EXPECT_EQ(requests[0].body, R"({"event": "first_run", "version": "1.0.0", "platform": )"
                                R"("linux", "count": 1, "id": ")" +
                                    id + "\"}");
    EXPECT_EQ(saved["last"], "2026-01-05");
    // The start being reported was sent as "count": 1, so after the success no use is left over.
    EXPECT_EQ(saved["uses"], 0);
    EXPECT_EQ(saved["installed"], true);
    EXPECT_TRUE(log.contains("Mengirim statistik pemakaian: first_run"));
}

TEST_F(UsageReportTest, OnePingADayCarriesTheStartsSinceTheLastOne) {
    const auto server = tls_server();
    // Two replies for the two pings expected, one for each day. Both 204 and 200 must count as
    // success.
    server->add(ScriptedResponse::with_status(204, "No Content"));
    server->add(ScriptedResponse::with_status(200, "OK"));
    const auto online = online_for(*server);

    start(online);
    start(online);  // the same day: counted, not sent
    start(online);

    EXPECT_EQ(workers.started().size(), 1u);
    EXPECT_EQ(server->connections(), 1);
    // The first start was sent and cleared the count; the other two on the same day are kept for
    // the next ping.
    EXPECT_EQ(state()["uses"], 2);

    now = local_noon(2026, 1, 6);
    start(online);

    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 2u);
    const auto sent = utils::strict_parse(requests[1].body).value();
    EXPECT_EQ(sent["event"], "active");
    // The two starts kept from the day before plus the one just made.
    EXPECT_EQ(sent["count"], 3);
    EXPECT_EQ(sent["id"], state()["id"]);
    EXPECT_EQ(state()["last"], "2026-01-06");
    EXPECT_EQ(state()["uses"], 0);
}

TEST_F(UsageReportTest, AFailedPingLetsTheUsesGrow) {
    struct Case {
        const char* what;
        bool listening;
    };
    for (const Case& c : {Case{"500", true}, Case{"no listener", false}}) {
        SCOPED_TRACE(c.what);
        // A new home for each pass. The state file is looked up under the home in force, so the
        // second pass does not inherit the count of the first.
        TempHome own_home;
        const auto server = tls_server();
        server->add(ScriptedResponse::with_status(500, "Internal Server Error"));
        server->add(ScriptedResponse::with_status(500, "Internal Server Error"));
        const ClosedPort closed;
        auto online = online_for(*server);
        // The closed port's address begins with "http". Dropping those 4 characters and putting
        // "https" in front keeps the host, port and path but asks for TLS.
        if (!c.listening) online.usage_url = "https" + closed.url("/tralvo/counter.php").substr(4);

        start(online);
        start(online);

        const auto saved = state();
        EXPECT_EQ(saved["uses"], 2);
        // With no day recorded, the second start on the same day tries again, which is why the
        // listening server sees two connections.
        EXPECT_FALSE(saved.contains("last"));
        EXPECT_FALSE(saved.contains("installed"));
        EXPECT_EQ(server->connections(), c.listening ? 2 : 0);
        if (c.listening) {
            const auto requests = server->requests();
            ASSERT_EQ(requests.size(), 2u);
            const auto second = utils::strict_parse(requests[1].body).value();
            // The first ping did not get through, so the event is still "first_run", now with a
            // count of 2 for both starts.
            EXPECT_EQ(second["event"], "first_run");
            EXPECT_EQ(second["count"], 2);
        }
    }
}

TEST_F(UsageReportTest, TheWindowKeepsTickingWhileTheServerStalls) {
    const auto server = tls_server();
    ScriptedResponse stalled = ScriptedResponse::with_status(204, "No Content");
    // The stall is not released in this test, so the worker's wait ends by its own time limit.
    stalled.stall_after_bytes = 0;
    server->add(stalled);
    int ticks_during_stall = 0;
    tk::Timer tick;
    // Calls itself again every 20 milliseconds through the event loop, which is why it is a named
    // std::function captured by reference. Each new timer replaces the last in tick, so cancelling
    // tick ends the chain.
    std::function<void()> count = [&] {
        // Counts only while the server has the request and the worker is still waiting, so ticks
        // before or after the stall prove nothing and are left out.
        if (server->requests().size() == 1 && !workers.all_done()) ++ticks_during_stall;
        tick = tk::after(".", 20, count);
    };
    count();

    // Called directly, since start() would wait for the worker and hide whether the call itself
    // returns at once.
    report_usage_async(settings, online_for(*server), workers.starter());
    const int ticks_before_return = ticks_during_stall;
    ASSERT_TRUE(workers.wait_all());
    // Must happen before the local function and its counters go out of scope, or a later tick
    // would use them.
    tick.cancel();

    // It returned before the server even had the request, and the event
    // loop went on turning while the worker waited.
    EXPECT_EQ(ticks_before_return, 0);
    EXPECT_GE(ticks_during_stall, 3);
    EXPECT_EQ(state()["uses"], 1);  // the stall timed out: nothing recorded
    EXPECT_FALSE(state().contains("last"));
}

TEST_F(UsageReportTest, AThreadThatCannotStartIsLoggedAndTheStartGoesOn) {
    utils::LogCapture log;
    const auto server = tls_server();
    // The thread start fails once, so the ping cannot leave. The call must return normally all the
    // same.
    workers.fail_next(1);

    report_usage_async(settings, online_for(*server), workers.starter());

    EXPECT_TRUE(log.contains("Statistik pemakaian tidak dikirim"));
    // The start is counted although its thread failed, so a later ping can still carry it.
    EXPECT_EQ(state()["uses"], 1);
    EXPECT_EQ(server->connections(), 0);
}

}  // namespace
}  // namespace tralvo::presentation::online_test

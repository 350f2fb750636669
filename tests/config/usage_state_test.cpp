/*
 * Drives the usage state through AppSettings: which ping event is due, how uses and reminders are
 * counted, and how the device id and first-run marker persist. Tests seed the JSON file with
 * store(), call one or two methods and compare the exact text with stored(); the fixture's clock
 * decides what today is. The state lives in the file rather than in the object, so a second
 * AppSettings sees the same id and counts. The last test relies on that, with two writers and a
 * reader working at once.
 */
#include <atomic>
#include <ctime>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tralvo/config/settings.hpp"

#include "support/local_noon.hpp"
#include "support/temp_home.hpp"

namespace tralvo::config {
namespace {

namespace fs = std::filesystem;
using test_support::local_noon;
using test_support::TempHome;
using TimePoint = std::chrono::system_clock::time_point;

// TR-XXXX-XXXX-XXXX-XXXX-XXXX-XXXX-XXXX-XXXX with upper-case hex digits.
bool is_device_id(const std::string& id) {
    // The length is 2 for the prefix plus 8 groups of 5, a dash and four digits each: 42.
    if (id.size() != 42 || !id.starts_with("TR")) return false;
    for (std::size_t i = 2; i < id.size(); ++i) {
        const char c = id[i];
        // Counting from the end of the prefix, every fifth character must be the dash, so i = 2,
        // 7, 12 and so on up to 37.
        const bool ok =
            (i - 2) % 5 == 0 ? c == '-' : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        if (!ok) return false;
    }
    return true;
}

class UsageState : public ::testing::Test {
  protected:
    UsageState() {
        // The lambda reads the member at each call, so a test moves to another day just by
        // assigning to now.
        settings.set_clock([this] { return now; });
    }

    fs::path state_file() const { return home.app_data_base() / "Tralvo" / ".usage_ping"; }
    void store(std::string_view content) const { TempHome::write(state_file(), content); }
    std::optional<std::string> stored() const { return TempHome::read(state_file()); }

    // Declared first, so the temporary home is in place before settings is constructed and goes
    // away after it.
    TempHome home;
    TimePoint now = local_noon(2026, 1, 5);
    AppSettings settings;
};

TEST(LocalDate, FourDigitYearAndTwoDigitMonthAndDay) {
    EXPECT_EQ(local_date(local_noon(2026, 1, 5)), "2026-01-05");
    EXPECT_EQ(local_date(local_noon(2026, 11, 30)), "2026-11-30");
}

TEST(NewDeviceId, PrefixAndEightUpperCaseGroups) {
    std::set<std::string> ids;
    for (int i = 0; i < 50; ++i) {
        const std::string id = new_device_id();
        EXPECT_TRUE(is_device_id(id)) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 50u);
}

// With no file, one use is already pending, and recording it stores 1, so pending_count can't tell
// the two apart. The id is created on first request and saved behind the existing keys; later
// calls and other objects then read it back.
TEST_F(UsageState, FreshInstallation) {
    EXPECT_EQ(settings.usage_ping_event(), "first_run");
    EXPECT_EQ(settings.pending_count(), 1);
    EXPECT_EQ(settings.donation_nag_count(), 0);
    EXPECT_EQ(settings.usage_state_file(), state_file());

    settings.record_use();
    EXPECT_EQ(stored(), "{\"uses\": 1}");

    const std::string id = settings.device_id();
    EXPECT_TRUE(is_device_id(id)) << id;
    EXPECT_EQ(settings.device_id(), id);
    EXPECT_EQ(AppSettings().device_id(), id);
    EXPECT_EQ(stored(), "{\"uses\": 1, \"id\": \"" + id + "\"}");
}

TEST_F(UsageState, WhichEventIsDue) {
    struct Case {
        const char* state;
        std::optional<std::string> event;
    };
    // Today is 2026-01-05. A matching last date means nothing is due, even without installed.
    // Otherwise installed decides by truthiness: 0, "", [] and null give first_run, while "ya",
    // [0] and 2 give active. The date is compared as text, so "2026-1-5" and the number 20260105
    // don't count as today.
    const Case cases[] = {
        {R"({"last": "2026-01-05"})", std::nullopt},
        {R"({"last": "2026-01-04", "installed": true})", "active"},
        {R"({"last": "2026-1-5", "installed": true})", "active"},
        {R"({"last": "2026-01-04", "installed": 0})", "first_run"},
        {R"({"installed": ""})", "first_run"},
        {R"({"installed": "ya"})", "active"},
        {R"({"installed": []})", "first_run"},
        {R"({"installed": [0]})", "active"},
        {R"({"installed": null})", "first_run"},
        {R"({"last": 20260105, "installed": 2})", "active"},
    };
    for (const auto& c : cases) {
        store(c.state);
        EXPECT_EQ(settings.usage_ping_event(), c.event) << c.state;
    }
}

TEST_F(UsageState, ReportedPingSetsTheDayAndZeroesTheCountKeepingOtherKeys) {
    // The stored text is raw UTF-8 but is written back as ASCII escapes, with the four-byte
    // character as the surrogate pair d83d de00. Existing keys hold their places, and last and
    // installed are appended.
    store("{\"uses\": 3, \"id\": \"TR-X\", \"catatan\": \"\xC3\xA9\xF0\x9F\x98\x80\"}");
    settings.mark_usage_reported("first_run");
    EXPECT_EQ(stored(),
              "{\"uses\": 0, \"id\": \"TR-X\", \"catatan\": \"\\u00e9\\ud83d\\ude00\", "
              "\"last\": \"2026-01-05\", \"installed\": true}");
    EXPECT_EQ(settings.usage_ping_event(), std::nullopt);
    // The stored count is now 0, yet pending_count reports at least 1.
    EXPECT_EQ(settings.pending_count(), 1);
    now = local_noon(2026, 1, 6);
    EXPECT_EQ(settings.usage_ping_event(), "active");
    settings.mark_usage_reported("active");
    EXPECT_NE(stored()->find("\"catatan\": \"\\u00e9\\ud83d\\ude00\""), std::string::npos);
    EXPECT_NE(stored()->find("\"last\": \"2026-01-06\""), std::string::npos);
}

TEST_F(UsageState, ActiveReportWithoutInstalledStaysFirstRunTheNextDay) {
    // Only the date and the count are written here. Reporting active doesn't add installed, which
    // is what the next day's event depends on.
    settings.mark_usage_reported("active");
    EXPECT_EQ(stored(), "{\"last\": \"2026-01-05\", \"uses\": 0}");
    now = local_noon(2026, 1, 6);
    EXPECT_EQ(settings.usage_ping_event(), "first_run");
}

TEST_F(UsageState, UnusableIdIsReplacedAndABlankIdKept) {
    // A single space is a non-empty string and so a valid id. The unusable ids below are replaced
    // in place: id stays ahead of k, and k survives.
    store(R"({"id": " ", "uses": 2})");
    EXPECT_EQ(settings.device_id(), " ");
    for (const char* bad :
         {R"({"id": 5, "k": 1})", R"({"id": null, "k": 1})", R"({"id": "", "k": 1})"}) {
        store(bad);
        const std::string id = settings.device_id();
        EXPECT_TRUE(is_device_id(id)) << bad;
        EXPECT_EQ(stored(), "{\"id\": \"" + id + "\", \"k\": 1}") << bad;
    }
}

TEST_F(UsageState, CountsReadOnlyWholeNonNegativeNumbers) {
    struct Case {
        const char* uses;
        std::int64_t pending;
        const char* after_record_use;
    };
    // An unusable count reads as 0, which shows as 1 pending and becomes 1 after a use. true reads
    // as 1, so the next use writes 2. The largest 64-bit value, 9223372036854775807, stays put
    // instead of wrapping, and one more than that doesn't fit and reads as 0.
    const Case cases[] = {
        {"-4", 1, "1"},
        {"2.5", 1, "1"},
        {"\"3\"", 1, "1"},
        {"null", 1, "1"},
        {"0", 1, "1"},
        {"true", 1, "2"},
        {"false", 1, "1"},
        {"7", 7, "8"},
        {"9223372036854775807", 9223372036854775807, "9223372036854775807"},
        {"9223372036854775808", 1, "1"},
    };
    for (const auto& c : cases) {
        store(std::string("{\"uses\": ") + c.uses + "}");
        EXPECT_EQ(settings.pending_count(), c.pending) << c.uses;
        settings.record_use();
        EXPECT_EQ(stored(), std::string("{\"uses\": ") + c.after_record_use + "}") << c.uses;
    }
}

TEST_F(UsageState, DonationReminderCountsUpToTheLimit) {
    // The reminder is allowed while the count is below the limit: 1 < 2 passes, and after one more
    // 2 < 2 does not. Counts follow the same reading rules as uses, so -3 gives 0 and true gives
    // 1.
    store(R"({"nag": 1})");
    EXPECT_TRUE(settings.donation_nag_allowed(2));
    settings.mark_donation_nag();
    EXPECT_EQ(stored(), "{\"nag\": 2}");
    EXPECT_FALSE(settings.donation_nag_allowed(2));
    store(R"({"nag": -3})");
    EXPECT_EQ(settings.donation_nag_count(), 0);
    store(R"({"nag": true})");
    EXPECT_EQ(settings.donation_nag_count(), 1);
}

TEST_F(UsageState, UnusableFileReadsAsEmptyAndIsReplacedByTheNextWrite) {
    for (const char* content : {"[1, 2]", "{\"uses\": ", "\xEF\xBB\xBF{\"uses\": 5}",
                                "{\"uses\": 5, \"x\": \"\xFF\"}", ""}) {
        store(content);
        EXPECT_EQ(settings.pending_count(), 1) << content;
        EXPECT_EQ(settings.usage_ping_event(), "first_run") << content;
        // The write starts from an empty object, so nag is the only key left and nothing of the
        // old content is carried over.
        settings.mark_donation_nag();
        EXPECT_EQ(stored(), "{\"nag\": 1}") << content;
    }
}

TEST_F(UsageState, AnOversizedFileIsNotReadAndReadsAsEmpty) {
    // The padding is legal JSON; if the file were read, the count would be 5.
    store("{\"uses\": 5}" + std::string(kMaxSettingsFileSize, ' '));
    EXPECT_EQ(settings.pending_count(), 1);
}

TEST_F(UsageState, UnwritableStateLooksLikeAFirstStartEveryTime) {
    // A file where the application data folder must be.
    TempHome::write(home.app_data_base() / "Tralvo", "");
    // Only the path getter lets the error out; the calls below absorb it and go on as if the state
    // were empty.
    EXPECT_THROW(settings.usage_state_file(), fs::filesystem_error);
    const std::string first = settings.device_id();
    const std::string second = settings.device_id();
    EXPECT_TRUE(is_device_id(first));
    // An id that can't be stored is made anew on each call, so callers get a different one every
    // time here.
    EXPECT_NE(first, second);
    settings.record_use();
    settings.mark_donation_nag();
    settings.mark_usage_reported("first_run");
    EXPECT_EQ(settings.pending_count(), 1);
    EXPECT_EQ(settings.donation_nag_count(), 0);
    EXPECT_EQ(settings.usage_ping_event(), "first_run");
}

TEST_F(UsageState, AFolderWhereTheStateFileMustBe) {
    fs::create_directories(state_file());
    EXPECT_NE(settings.device_id(), settings.device_id());
    settings.record_use();
    EXPECT_EQ(settings.pending_count(), 1);
    EXPECT_TRUE(fs::is_directory(state_file()));
}

TEST_F(UsageState, FirstRunMarker) {
    // Only the marker's existence matters. It is created empty, an existing one keeps its content,
    // and even a directory of that name counts as done.
    const fs::path marker = home.app_data_base() / "Tralvo" / ".first_run_done";
    EXPECT_FALSE(settings.first_run_done());
    settings.mark_first_run_done();
    EXPECT_TRUE(settings.first_run_done());
    EXPECT_EQ(TempHome::read(marker), "");
    TempHome::write(marker, "isi");
    settings.mark_first_run_done();
    EXPECT_EQ(TempHome::read(marker), "isi");
    EXPECT_EQ(settings.first_run_flag(), marker);

    fs::remove(marker);
    fs::create_directories(marker);
    EXPECT_TRUE(settings.first_run_done());
    EXPECT_NO_THROW(settings.mark_first_run_done());
}

TEST_F(UsageState, MarkerWithoutAnApplicationDataFolder) {
    TempHome::write(home.app_data_base() / "Tralvo", "");
    EXPECT_FALSE(settings.first_run_done());
    EXPECT_NO_THROW(settings.mark_first_run_done());
    EXPECT_FALSE(settings.first_run_done());
}

TEST_F(UsageState, TwoThreadsNeverLoseAChangeNorReadAnEmptyState) {
    // There is no last key, so the event stays active whatever the date; the reader's own object
    // isn't given the fixture's clock.
    store(R"({"id": "TR-TETAP", "installed": true, "uses": 0, "nag": 0})");
    constexpr int kRounds = 500;
    std::atomic<bool> done{false};
    std::atomic<int> regressions{0};

    // Both writers change the same file, each a different key. If their read and write steps could
    // interleave, one would put back a stale copy of the other's count, and the totals would end
    // below 500.
    std::thread uses([&] {
        for (int i = 0; i < kRounds; ++i)
            settings.record_use();
    });
    std::thread nags([&] {
        AppSettings other;  // the ping thread's view shares the one lock
        for (int i = 0; i < kRounds; ++i)
            other.mark_donation_nag();
    });
    // A reader in the middle of a rewrite would see an empty state: the
    // counts would drop back and the ID and "installed" would vanish.
    std::thread reader([&] {
        AppSettings observer;
        std::int64_t last_uses = 0;
        std::int64_t last_nag = 0;
        while (!done.load()) {
            const std::int64_t u = observer.pending_count();
            const std::int64_t n = observer.donation_nag_count();
            // Neither writer lowers a count, so a smaller value than last time means the reader
            // caught an incomplete or outdated state.
            if (u < last_uses || n < last_nag) ++regressions;
            if (observer.usage_ping_event() != "active") ++regressions;
            last_uses = u;
            last_nag = n;
        }
    });
    // The writers are joined before done is set, so the reader overlaps their whole run. Joining
    // the reader first would hang, as it loops until the flag is set.
    uses.join();
    nags.join();
    done = true;
    reader.join();

    EXPECT_EQ(regressions.load(), 0);
    EXPECT_EQ(settings.pending_count(), kRounds);
    EXPECT_EQ(settings.donation_nag_count(), kRounds);
    EXPECT_EQ(settings.device_id(), "TR-TETAP");
    EXPECT_EQ(stored(), "{\"id\": \"TR-TETAP\", \"installed\": true, \"uses\": 500, \"nag\": 500}");
}

}  // namespace
}  // namespace tralvo::config

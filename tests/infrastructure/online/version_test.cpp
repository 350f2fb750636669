// Reading versions and manifests: pure functions, no network.

#include <gtest/gtest.h>

#include "tralvo/infrastructure/updates.hpp"

namespace tralvo::infrastructure::test {
namespace {

using Numbers = std::vector<std::string>;

// The text is trimmed, leading v's are dropped and the rest is split at the dots. Each part gives
// its leading digits without leading zeros, or "0" if it has none. The parts stay strings, so a
// number of any length is kept exactly.
TEST(ParseVersion, TakesEachPartsLeadingDigits) {
    struct Case {
        const char* text;
        Numbers numbers;
    };
    // For example "07.3-beta.x" splits into "07", "3-beta" and "x", which give 7, 3 and 0. The
    // capital in "V2.0.0" is not dropped, so its first part "V2" starts with no digit and counts
    // as 0. An empty part, as in "1..2" or after the dot of "1.", is also 0.
    const Case cases[] = {
        {"1.2.3", {"1", "2", "3"}},
        {"  1.10.0\n", {"1", "10", "0"}},
        {"07.3-beta.x", {"7", "3", "0"}},
        {"vv2.0", {"2", "0"}},  // every leading lower-case v goes
        {"V2.0.0", {"0", "0", "0"}},
        {"2.0.0-rc1", {"2", "0", "0"}},
        {"", {"0"}},
        {"1..2", {"1", "0", "2"}},
        {"1.", {"1", "0"}},
        {"00.000", {"0", "0"}},
        {"123456789012345678901234567890", {"123456789012345678901234567890"}},
        {"1.\xD9\xA3", {"1", "0"}},  // only ASCII digits count
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse_version(c.text), c.numbers) << c.text;
}

// The first part that differs decides, so "2" beats "1.0.0" despite being shorter. If all shared
// parts are equal, the version with more parts is newer: 1.0.0 is newer than 1.0, even though the
// extra part is zero.
TEST(VersionNewer, ComparesPartsAsNumbers) {
    struct Case {
        const char* latest;
        const char* current;
        bool newer;
    };
    // Parts are compared as numbers, not as text: 10 is above 9, and 02 equals 2. Suffixes are
    // lost in parsing, so 2.0.0-beta equals 2.0.0 and is not newer. "V2.0.0" reads as 0.0.0 and
    // loses to 1.0.0.
    const Case cases[] = {
        {"1.2.0", "1.0.0", true},
        {"1.0.0", "1.0.0", false},
        {"1.10.0", "1.9.0", true},
        {"1.9.0", "1.10.0", false},
        {"1.0.0", "1.0", true},
        {"1.0", "1.0.0", false},
        {"1.0.0.0", "1.0.0", true},
        {"v1.2.0", "1.2.0", false},
        {"1.2.0", "v1.2.0", false},
        {"2.0.0-beta", "2.0.0", false},
        {"V2.0.0", "1.0.0", false},
        {"2", "1.0.0", true},
        {"1.02", "1.2", false},
        {"0.9", "1.0.0", false},
        // Parts longer than any machine integer still compare exactly.
        {"1.99999999999999999999999", "1.99999999999999999999998", true},
        {"1.99999999999999999999998", "1.99999999999999999999999", false},
        {"1.100000000000000000000", "1.99999999999999999999", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(version_newer(c.latest, c.current), c.newer) << c.latest << " vs " << c.current;
    }
}

// The version is turned into text and trimmed; the other members become text but keep their
// blanks. Unknown members are ignored, missing ones become empty strings, and of a repeated key
// the last value counts.
TEST(ManifestParse, ReadsTheOfferedVersion) {
    struct Case {
        const char* raw;
        UpdateInfo info;
    };
    // Values that are not strings take Python's spelling: null becomes "None" and true becomes
    // "True". For the address, an empty string, null, 0, false, [] and {} all count as absent and
    // let "url" step in, while a non-empty "download_url" wins over "url".
    const Case cases[] = {
        {R"({"version": "1.2.0", "download_url": "https://x/a.zip", "published": "2025-01-01",)"
         R"( "notes": "Baru"})",
         {"1.2.0", "https://x/a.zip", "2025-01-01", "Baru"}},
        {R"(  {"version": " 2.0.0\t", "other": 1}  )", {"2.0.0", "", "", ""}},
        {R"({"version": "v1.2"})", {"v1.2", "", "", ""}},
        {R"({"version": 2})", {"2", "", "", ""}},
        {R"({"version": 1.5})", {"1.5", "", "", ""}},
        {R"({"version": null})", {"None", "", "", ""}},
        {R"({"version": "1", "version": "3.0.0"})", {"3.0.0", "", "", ""}},
        // "url" stands in for an empty "download_url".
        {R"({"version": "1", "download_url": "", "url": "https://u"})", {"1", "https://u", "", ""}},
        {R"({"version": "1", "download_url": null, "url": "https://u"})",
         {"1", "https://u", "", ""}},
        {R"({"version": "1", "download_url": 0, "url": "https://u"})", {"1", "https://u", "", ""}},
        {R"({"version": "1", "download_url": false, "url": "https://u"})",
         {"1", "https://u", "", ""}},
        {R"({"version": "1", "download_url": [], "url": "https://u"})", {"1", "https://u", "", ""}},
        {R"({"version": "1", "download_url": {}, "url": "https://u"})", {"1", "https://u", "", ""}},
        {R"({"version": "1", "download_url": "https://d", "url": "https://u"})",
         {"1", "https://d", "", ""}},
        {R"({"version": "1", "download_url": ""})", {"1", "", "", ""}},
        // Other kinds become text that starts with neither a digit nor "v".
        {R"({"version": "1", "notes": true, "published": [1]})", {"1", "", "[1]", "True"}},
        // Texts other than the version are not trimmed.
        {R"({"version": "1", "notes": " n ", "url": " u "})", {"1", " u ", "", " n "}},
    };
    for (const Case& c : cases) {
        const auto info = try_parse_json(c.raw);
        // Stops the test at the first manifest that is refused, since the next line dereferences
        // the result.
        ASSERT_TRUE(info) << c.raw;
        EXPECT_EQ(*info, c.info) << c.raw;
    }
}

// The top level has to be an object, so an array around a valid manifest or a bare string is
// refused. The version must be present and not blank after trimming. A byte-order mark or a
// trailing comma makes the whole text unreadable as JSON.
TEST(ManifestParse, RefusesWhatIsNoManifest) {
    const char* const cases[] = {
        "",
        "not json",
        R"([{"version": "1.2.0"}])",
        R"("1.2.0")",
        R"({"download_url": "https://x"})",
        R"({"version": ""})",
        R"({"version": "   "})",
        "\xEF\xBB\xBF{\"version\": \"1.2.0\"}",
        R"({"version": "1.2.0",})",
    };
    for (const char* raw : cases)
        EXPECT_FALSE(try_parse_json(raw)) << raw;
}

// The leftmost place where three runs of digits are joined by single dots wins, and a fourth part
// is left off. No comparison is made, so a page listing several versions yields the first and not
// the highest.
TEST(ReleasePageScan, FindsTheFirstDottedTriple) {
    struct Case {
        std::string raw;
        std::optional<std::string> version;
    };
    // In "1..2.3.4" the attempt at 1 fails on the second dot, and the scan goes on to find 2.3.4.
    // The run of 200,000 nines has to be taken whole, which a matcher that recurses once per
    // character could not do without a very deep stack.
    const Case cases[] = {
        {"<a href='/releases/tag/v2.1.0'>Tralvo v2.1.0</a>", "2.1.0"},
        {"12.3.45", "12.3.45"},
        {"1.2.3.4", "1.2.3"},
        {"1..2.3.4", "2.3.4"},
        {"x1.2x3.4.5", "3.4.5"},
        {"1.2.", std::nullopt},
        {"1.2", std::nullopt},
        {"version 1 . 2 . 3", std::nullopt},
        {"", std::nullopt},
        {"\xEF\xBB\xBF{\"version\": \"1.2.0\"}", "1.2.0"},
        {"\xD9\xA1.\xD9\xA2.\xD9\xA3", std::nullopt},  // Arabic-Indic digits do not count
        {std::string(200000, '9') + ".1.1", std::string(200000, '9') + ".1.1"},
    };
    for (const Case& c : cases) {
        const auto info = try_parse_github_release(c.raw);
        if (!c.version) {
            EXPECT_FALSE(info) << c.raw;
            continue;
        }
        ASSERT_TRUE(info) << c.raw;
        // Cuts the failure message to 40 characters, because the longest body has 200,004.
        EXPECT_EQ(*info, (UpdateInfo{*c.version, "", "", ""})) << c.raw.substr(0, 40);
    }
}

}  // namespace
}  // namespace tralvo::infrastructure::test

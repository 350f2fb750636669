// Naming the update download without any transfer: the file name and its
// candidates, the folder, the percent and the length rule.

#include <filesystem>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/infrastructure/update_download.hpp"
#include "tralvo/platform/platform.hpp"

#include "support/temp_dir.hpp"
#include "support/temp_home.hpp"

namespace tralvo::infrastructure::test {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;
using tralvo::test_support::TempHome;

using ::tralvo::test_support::names_in;

TEST(DownloadFileName, TakesTheLastPathSegmentDecodedAndCleaned) {
    struct Case {
        const char* url;
        std::string expected;
    };
    // Decoding comes after the split into segments. In %2F..%2F.profile the slashes are escaped,
    // so it is one segment; it decodes to /../.profile and is left as profile once separators and
    // leading dots are gone. C2 85 and C2 9F are control characters in their two-byte UTF-8 form
    // and go like 01 and 7F. A lone FF is no UTF-8 and becomes U+FFFD, the bytes EF BF BD.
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

TEST(DownloadFileName, CharactersTheSystemReservesAreRemoved) {
    // The escaped %3F is a question mark within the name; unescaped it would start the query and
    // cut the name short.
    const std::string url = "https://h.example/a%3Cb%3Ec%3Ad%22e%7Cf%3Fg*.exe";
    // Where the platform reserves no characters the decoded name stays whole. Elsewhere all seven
    // go: the two angle brackets, colon, double quote, bar, question mark and asterisk.
    const std::string expected =
        platform::reserved_file_name_chars().empty() ? "a<b>c:d\"e|f?g*.exe" : "abcdefg.exe";
    EXPECT_EQ(download_file_name(url, "1"), expected);
}

TEST(DownloadFileName, TheFallbackCleansTheVersionToo) {
    // The version loses separators, leading dots and control characters, which leaves v2. If
    // nothing is left, as with "/..", the hyphen goes too.
    EXPECT_EQ(download_file_name("https://h.example/", "../../v2\x01"), "Tralvo-v2.zip");
    EXPECT_EQ(download_file_name("https://h.example/", "/.."), "Tralvo.zip");
    EXPECT_EQ(download_file_name("https://h.example/", ""), "Tralvo.zip");
}

TEST(DownloadFileName, ALongNameIsShortenedSoThatItsPartFileFits) {
    const std::string stem(300, 'a');
    const std::string name = download_file_name("https://h.example/" + stem + ".exe", "1");
    // The stem gives way and the suffix stays: 246 and 4 bytes make 250, which leaves 5 for
    // ".part".
    EXPECT_EQ(name, std::string(246, 'a') + ".exe");
    EXPECT_EQ(name.size() + kPartSuffix.size(), kMaxFileNameBytes);

    // Never inside a character.
    std::string wide;
    for (int i = 0; i < 200; ++i)
        wide += "%C3%A9";
    const std::string cut = download_file_name("https://h.example/" + wide + ".exe", "1");
    // The limit counts bytes, not characters: 123 letters of two bytes fill the 246 bytes for the
    // stem, then come the four of ".exe".
    EXPECT_EQ(cut.size(), 123 * 2 + 4u);
    EXPECT_EQ(cut.substr(cut.size() - 6), "\xC3\xA9.exe");

    // A suffix that leaves no room for a stem is shortened with the rest.
    const std::string odd = download_file_name("https://h.example/x." + stem, "1");
    // Here the suffix is the dot and 300 letters, too long to keep. The whole name is cut to 250
    // bytes instead: "x." and 248 letters.
    EXPECT_EQ(odd, "x." + std::string(248, 'a'));
}

TEST(DownloadTargetTest, CountsUpFromTheFirstNamesStemAndSuffix) {
    struct Case {
        const char* name;
        std::uint64_t counter;
        std::string expected;
    };
    // Counter 0 is the plain name. From 1 on the number goes before the last dot, so paket.tar.gz
    // becomes paket.tar (1).gz. A name without a dot gets it at the end, and a final dot counts as
    // the suffix.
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
    // The five bytes of " (12)" are taken from the stem: 241 + 5 + 4 is 250 again, and ".part"
    // fills the rest.
    EXPECT_EQ(long_one.part_path().filename().string().size(), kMaxFileNameBytes);
    EXPECT_EQ(long_one.path().filename().string(), std::string(241, 'a') + " (12).exe");
}

TEST(DownloadTargetTest, TheFolderIsDownloadsWhenThereIsOneElseTheHome) {
    TempHome home;
    EXPECT_EQ(download_folder(home.path()), home.path());
    // A plain file of that name must not be taken for the folder, since nothing could be saved
    // inside it.
    TempHome::write(home.path() / "Downloads", "a file, not a folder");
    EXPECT_EQ(download_folder(home.path()), home.path());
    fs::remove(home.path() / "Downloads");
    fs::create_directory(home.path() / "Downloads");
    EXPECT_EQ(download_folder(home.path()), home.path() / "Downloads");

    // No folder is passed in, so the function has to find the temporary home and its Downloads by
    // itself.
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
    // In the last two rows received times 100 does not fit into 64 bits, and a double would round
    // max - 1 up to max and show 100. In the last row max / 100 drops its remainder, so three
    // times that is just below 3 percent and gives 2.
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
    // A missing or empty header gives 0 and is no error. Blanks around the number and an
    // underscore between digits are accepted.
    EXPECT_EQ(expected_length(std::nullopt), 0u);
    EXPECT_EQ(expected_length(""), 0u);
    EXPECT_EQ(expected_length("1200"), 1200u);
    EXPECT_EQ(expected_length(" 12 "), 12u);
    EXPECT_EQ(expected_length("1_000"), 1000u);
    EXPECT_EQ(expected_length("0"), 0u);
    // The last value is a proper number but does not fit into 64 bits. It has to fail, not wrap
    // round to a wrong length.
    for (const char* bad : {"abc", "-1", "1.5", "12x", "99999999999999999999999"})
        EXPECT_THROW(expected_length(std::string(bad)), DownloadError) << bad;
}

}  // namespace
}  // namespace tralvo::infrastructure::test

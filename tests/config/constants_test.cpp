/*
 * Pins the built-in names, addresses and licence text to literal values, so a change to one of
 * them has to be repeated here to pass.
 */
#include "tralvo/config/constants.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace tralvo::config {
namespace {

TEST(Constants, ServiceAddressesHangOffTheBaseWithOneSlash) {
    EXPECT_EQ(UPDATE_URL, std::string(APP_BASE_URL) + "/update.json");
    EXPECT_EQ(USAGE_URL, std::string(APP_BASE_URL) + "/counter.php");
    EXPECT_EQ(UPDATE_URL, "https://delmoran.example/tralvo/update.json");
    EXPECT_EQ(USAGE_URL, "https://delmoran.example/tralvo/counter.php");
    EXPECT_FALSE(APP_BASE_URL.ends_with('/'));
    EXPECT_TRUE(SUPPORT_URL.starts_with("https://"));
}

TEST(Constants, FolderNameAndVersion) {
    EXPECT_EQ(APP_CONFIG_DIR, APP_NAME);
    EXPECT_EQ(APP_NAME, "Tralvo");
    EXPECT_EQ(APP_VERSION, "1.0.0");
}

TEST(Constants, LicenceTextHasTwentyOneShortLinesAndNoFinalBreak) {
    EXPECT_EQ(LICENSE_NAME, "MIT");
    EXPECT_TRUE(LICENSE_TEXT.starts_with("MIT License\n\nCopyright (c) 2026 Delmoran\n"));
    EXPECT_TRUE(LICENSE_TEXT.ends_with("DEALINGS IN THE\nSOFTWARE."));
    EXPECT_EQ(std::count(LICENSE_TEXT.begin(), LICENSE_TEXT.end(), '\n'), 20);
    std::size_t longest = 0;
    std::size_t start = 0;
    // Walks the text line by line. After the last break find returns npos, which min turns into
    // the text size, so the unterminated last line is measured too; start then becomes size + 1
    // and ends the loop. The 20 breaks counted above therefore mean 21 lines.
    while (start <= LICENSE_TEXT.size()) {
        const std::size_t end = std::min(LICENSE_TEXT.find('\n', start), LICENSE_TEXT.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    EXPECT_EQ(longest, 78u);
    EXPECT_EQ(LICENSE_TEXT.find('\r'), std::string_view::npos);
}

}  // namespace
}  // namespace tralvo::config

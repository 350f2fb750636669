/*
 * Checks the Linux answers of the platform layer: folders, opening of links, font tables, the
 * stock icon and random bytes. The folder tests steer the lookup through a temporary home, its
 * user-dirs file and the configuration base, so the files have to be in place before the call
 * under test. Opened targets are read back from a recorder. The random tests can only be
 * statistical, with limits wide enough that chance failures are negligible.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/domain/identity.hpp"
#include "tralvo/platform/open_external.hpp"
#include "tralvo/platform/os_error.hpp"
#include "tralvo/platform/platform.hpp"

#include "support/temp_home.hpp"

namespace tralvo::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

TEST(DocumentsDir, FollowsTheUserDirsFileElseHomeDocuments) {
    struct Case {
        const char* user_dirs;  // nullptr: no file
        fs::path expected;      // relative: below the temporary home
    };
    const Case cases[] = {
        {nullptr, "Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumen\"\n", "Dokumen"},
        {"XDG_DOCUMENTS_DIR=\"/srv/arsip\"\n", "/srv/arsip"},
        {"XDG_DOCUMENTS_DIR=/srv/arsip\n", "Documents"},
    };
    // A fresh home for each case keeps one case's user-dirs file from deciding the next.
    for (const auto& c : cases) {
        test_support::TempHome home;
        if (c.user_dirs) home.write_user_dirs(c.user_dirs);
        // Joining a path with an absolute one yields the absolute one, so "/srv/arsip" is expected
        // as it stands and the others below the home. The unquoted value is not accepted and falls
        // back to Documents.
        EXPECT_EQ(documents_dir(), home.path() / c.expected) << (c.user_dirs ? c.user_dirs : "-");
        // documents_dir only names the folder; looking it up must not create it.
        EXPECT_FALSE(fs::exists(home.path() / "Documents"));
        EXPECT_FALSE(fs::exists(home.path() / "Dokumen"));
    }
}

TEST(DocumentsDir, ReadsUserDirsBelowXdgConfigHome) {
    test_support::TempHome home;
    const fs::path config = home.path() / "elsewhere";
    home.write_user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Berkas\"\n", config);
    // The decoy in the default place would win if the configured base were ignored.
    home.write_user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Wrong\"\n");
    home.set_app_data_base(config.string());
    EXPECT_EQ(documents_dir(), home.path() / "Berkas");
}

TEST(AppDataBase, XdgConfigHomeWhenSetAndNotEmpty) {
    test_support::TempHome home;
    EXPECT_EQ(app_data_base(), home.path() / ".config");
    // An empty value counts as unset and gives the default, not an empty path.
    home.set_app_data_base("");
    EXPECT_EQ(app_data_base(), home.path() / ".config");
    // A base that does not exist is returned as given, and asking for it creates nothing.
    const fs::path missing = home.path() / "no" / "such";
    home.set_app_data_base(missing.string());
    EXPECT_EQ(app_data_base(), missing);
    EXPECT_FALSE(fs::exists(missing));
}

TEST(HomeDir, FromHomeVariable) {
    test_support::TempHome home;
    EXPECT_EQ(home_dir(), home.path());
}

TEST(ExecutableDir, IsTheFolderOfThisTestBinary) {
    // The kernel's link to the running binary gives the expected folder independently of
    // executable_dir.
    const fs::path exe = fs::canonical("/proc/self/exe");
    EXPECT_EQ(executable_dir(), exe.parent_path());
    EXPECT_TRUE(executable_dir().is_absolute());
}

TEST(OpenExternal, RecorderSeesTargetsInOrder) {
    // The recorder has to exist before the calls it is to see.
    OpenExternalRecorder recorder;
    open_external("https://delmoran.example/dukung");
    open_external("mailto:halo@delmoran.example");
    // A folder becomes a file URI: the space turns into %20, and the percent sign into %25 so that
    // it is not read as the start of an escape.
    open_folder("/tmp/Unduhan saya/100%");
    EXPECT_THAT(recorder.targets(),
                ElementsAre("https://delmoran.example/dukung", "mailto:halo@delmoran.example",
                            "file:///tmp/Unduhan%20saya/100%25"));
}

TEST(FileUri, PercentEncodesEverythingButUnreservedBytesAndSlashes) {
    EXPECT_EQ(file_uri("/home/ani/Unduhan"), "file:///home/ani/Unduhan");
    // Encoding works on bytes, so the two UTF-8 bytes of one accented letter become %C3%A9.
    EXPECT_EQ(file_uri("/a b/c#d?e&f;g$(h)'\"/\xC3\xA9-._~"),
              "file:///a%20b/c%23d%3Fe%26f%3Bg%24%28h%29%27%22/%C3%A9-._~");
}

TEST(Fonts, DejaVuStandIns) {
    EXPECT_EQ(fonts().ui, "DejaVu Sans");
    EXPECT_EQ(fonts().mono, "DejaVu Sans Mono");
}

TEST(IconFonts, SegoeFontsFirstThenTheDejaVuStandIn) {
    const auto list = icon_fonts();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].family, "Segoe Fluent Icons");
    EXPECT_EQ(list[1].family, "Segoe MDL2 Assets");
    EXPECT_EQ(list[2].family, "DejaVu Sans");
    for (const auto& font : list) {
        ASSERT_EQ(font.glyphs.size(), 33u);
        std::set<std::string_view> distinct;
        for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
            // Every table has the same names in the same order.
            EXPECT_EQ(font.glyphs[i].name, list[0].glyphs[i].name);
            distinct.insert(font.glyphs[i].glyph);
        }
        EXPECT_EQ(distinct.size(), 30u) << font.family;  // three shared pairs
    }
    EXPECT_EQ(list[0].glyphs[0].name, "new");
    EXPECT_EQ(list[0].glyphs[0].glyph, "\xEE\x9C\x90");  // U+E710
    // Entries 0 and 3 share one glyph. Such pairs are why 33 names give only 30 distinct glyphs.
    EXPECT_EQ(list[0].glyphs[3].glyph, "\xEE\x9C\x90");  // "add"
    EXPECT_EQ(list[0].glyphs[25].name, "question");
    EXPECT_EQ(list[0].glyphs[25].glyph, "\xEE\xA2\x97");  // U+E897
    EXPECT_EQ(list[2].glyphs[25].glyph, "?");
    EXPECT_EQ(list[2].glyphs[32].glyph, "\xE2\x96\xBC");  // U+25BC
}

TEST(Platform, NameForTheUsageReport) {
    EXPECT_EQ(ping_platform(), "linux");
}

TEST(Platform, SetUpCallsAreHarmless) {
    // Nothing is asserted here: the test passes when both calls return without throwing.
    enable_dpi_awareness();
    set_app_user_model_id("Delmoran.Tralvo");
}

TEST(StockIcon, ThisSystemHasNoStockIcon) {
    try {
        stock_application_icon(stock_icon_api());
        ADD_FAILURE() << "no error";
    } catch (const OsError& e) {
        EXPECT_STREQ(e.what(), "ikon bawaan sistem tidak tersedia");
    }
}

TEST(SecureRandom, FillsTheWholeBuffer) {
    std::array<std::byte, 64> a{};
    std::array<std::byte, 64> b{};
    secure_random(a);
    secure_random(b);
    // Two independent draws of 64 bytes agree with a chance of 1 in 2^512, so equality means that
    // the buffers were not filled.
    EXPECT_NE(a, b);

    // Requests longer than one system call delivers are filled completely.
    std::vector<std::byte> big(100000, std::byte{0});
    secure_random(big);
    // A random byte is nonzero 255 times in 256, so about 9961 of the last 10000 should be. A tail
    // left unfilled would count 0.
    EXPECT_GT(std::count_if(big.begin() + 90000, big.end(),
                            [](std::byte b) { return b != std::byte{0}; }),
              9000);
}

TEST(SecureRandom, GivesIdentitiesOfThirtyTwoRandomBits) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(domain::new_identity({}, secure_random));
    // 200 draws form 19900 pairs, so with 32 random bits even one repeat has a chance of about 1
    // in 216000. A source stuck on one value would leave a single entry.
    EXPECT_GT(seen.size(), 195u);  // repeats only by rare chance
}

}  // namespace
}  // namespace tralvo::platform

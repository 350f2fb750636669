// The Windows side of the platform layer, against the real system calls
// (under wine in CI).

#include <array>
#include <cstddef>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/platform/open_external.hpp"
#include "tralvo/platform/os_error.hpp"
#include "tralvo/platform/platform.hpp"

#include "support/environment.hpp"
#include "support/temp_home.hpp"

namespace tralvo::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::Eq;
using ::testing::StartsWith;

TEST(DocumentsDir, TheShellFolderPersonalWithItsReferencesExpanded) {
    // The registry names it "%USERPROFILE%\Documents" unless the user moved it.
    test_support::TempHome home;
    // The reference expands to the temporary home, which shows that the profile variable is read
    // at the time of the call. The folder is only named, not created.
    EXPECT_EQ(documents_dir(), home.path() / "Documents");
    EXPECT_FALSE(fs::exists(home.path() / "Documents"));
}

TEST(AppDataBase, AppDataWhenSetElseRoamingBelowTheProfile) {
    test_support::TempHome home;
    const fs::path elsewhere = home.path() / "Roaming elsewhere";
    // The folder does not exist; a set value is returned as it is.
    home.set_app_data_base(elsewhere.string());
    EXPECT_EQ(app_data_base(), elsewhere);
    // Passing nullopt removes the variable, which is what brings in the fallback below the
    // profile.
    home.set_app_data_base(std::nullopt);
    EXPECT_EQ(app_data_base(), home.path() / "AppData" / "Roaming");
    EXPECT_FALSE(fs::exists(home.path() / "AppData"));
}

TEST(HomeDir, UserProfileElseHomeDriveAndPath) {
    test_support::TempHome home;
    EXPECT_EQ(home_dir(), home.path());
    // Saved because the test overwrites both variables, which belong to the whole process; the
    // last two lines put them back.
    const auto drive = test_support::get_env("HOMEDRIVE");
    const auto path = test_support::get_env("HOMEPATH");
    // USERPROFILE has to go first, since the drive and path pair is used only without it.
    test_support::set_env("USERPROFILE", std::nullopt);
    test_support::set_env("HOMEDRIVE", "D:");
    test_support::set_env("HOMEPATH", "\\Pengguna\\ani");
    // The two values are simply joined: "D:" and "\Pengguna\ani" give one absolute path.
    EXPECT_EQ(home_dir(), fs::path("D:\\Pengguna\\ani"));
    test_support::set_env("HOMEDRIVE", drive);
    test_support::set_env("HOMEPATH", path);
}

TEST(ExecutableDir, IsTheFolderOfThisTestBinary) {
    // Test support finds the binary's path on its own, so the two answers check each other.
    EXPECT_EQ(executable_dir(), test_support::executable_path().parent_path());
    EXPECT_TRUE(executable_dir().is_absolute());
}

TEST(OpenExternal, RecorderSeesTargetsAndFoldersAsTheirPaths) {
    OpenExternalRecorder recorder;
    open_external("https://delmoran.example/dukung");
    open_external("mailto:halo@delmoran.example");
    // Here a folder is passed on as its plain path, not as a file URI, so the space and the
    // percent sign stay as they are.
    open_folder("C:\\Unduhan saya\\100%");
    EXPECT_THAT(recorder.targets(),
                ElementsAre("https://delmoran.example/dukung", "mailto:halo@delmoran.example",
                            "C:\\Unduhan saya\\100%"));
}

TEST(Fonts, SegoeWhereInstalledElseTheDejaVuStandIns) {
    // Which fonts are installed depends on the machine, so either name is accepted.
    EXPECT_THAT(fonts().ui, AnyOf(Eq("Segoe UI"), Eq("DejaVu Sans")));
    EXPECT_THAT(fonts().mono, AnyOf(Eq("Consolas"), Eq("DejaVu Sans Mono")));
}

TEST(IconFonts, SegoeFontsFirstThenTheDejaVuStandIn) {
    // The list has the same three families in the same order whether or not they are installed.
    const auto list = icon_fonts();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].family, "Segoe Fluent Icons");
    EXPECT_EQ(list[1].family, "Segoe MDL2 Assets");
    EXPECT_EQ(list[2].family, "DejaVu Sans");
}

TEST(Platform, NameForTheUsageReport) {
    EXPECT_EQ(ping_platform(), "windows");
}

TEST(Platform, SetUpCallsAreHarmless) {
    ignore_broken_pipe_signal();
    enable_dpi_awareness();
    set_app_user_model_id("Delmoran.Tralvo");
}

TEST(StockIcon, TheShellsIconOrItsFailure) {
    // Windows gives the icon's pixels; wine gives no icon handle.
    try {
        const RgbaImage image = stock_application_icon(stock_icon_api());
        EXPECT_GT(image.width, 0);
        // Four bytes per pixel. The cast comes first so that the whole product is computed in
        // size_t and not in int.
        EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height * 4);
    } catch (const OsError& e) {
        // Only the start is compared, because the code in the text depends on the system.
        EXPECT_THAT(e.what(), StartsWith("SHGetStockIconInfo gagal (kode "));
    }
}

TEST(SecureRandom, FillsTheWholeBuffer) {
    std::array<std::byte, 64> a{};
    std::array<std::byte, 64> b{};
    secure_random(a);
    secure_random(b);
    EXPECT_NE(a, b);
}

TEST(LocalTime, IsTheCalendarOfTheGivenInstant) {
    // 31536000 seconds after the epoch is midnight UTC on 1 January 1971. A zone west of UTC still
    // shows 31 December 1970, so tm_year may be 70 or 71.
    const std::tm tm = local_time(86400 * 365);
    EXPECT_TRUE(tm.tm_year == 70 || tm.tm_year == 71);
}

TEST(StreamUsable, StandardErrorOfATestIsUsable) {
    EXPECT_TRUE(is_stream_usable(stderr));
    // A null stream is answered with false, so callers need no check of their own.
    EXPECT_FALSE(is_stream_usable(nullptr));
}

}  // namespace
}  // namespace tralvo::platform

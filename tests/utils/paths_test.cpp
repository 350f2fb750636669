/*
 * Each folder test works in a TempHome and compares the returned paths with places below it.
 * documents_dir only names a folder, while documents_app_dir, default_export_dir and app_data_dir
 * also create theirs, missing parents included, and throw filesystem_error when a file blocks the
 * way. resource_path is checked against the folder of the running executable.
 */
#include "tralvo/utils/paths.hpp"

#include <gtest/gtest.h>

#include "support/environment.hpp"
#include "support/temp_home.hpp"

namespace tralvo::utils {
namespace {

namespace fs = std::filesystem;
using test_support::TempHome;

TEST(Paths, WorkingAndExportFoldersAreCreatedUnderHomeDocuments) {
    TempHome home;
    EXPECT_EQ(documents_dir(), home.path() / "Documents");
    EXPECT_FALSE(fs::exists(home.path() / "Documents"));

    EXPECT_EQ(documents_app_dir(), home.path() / "Documents" / "Tralvo");
    EXPECT_TRUE(fs::is_directory(home.path() / "Documents" / "Tralvo"));

    EXPECT_EQ(default_export_dir(), home.path() / "Documents" / "Tralvo" / "ekspor");
    EXPECT_TRUE(fs::is_directory(home.path() / "Documents" / "Tralvo" / "ekspor"));

    // A second call gives the same folder and fails on nothing.
    EXPECT_EQ(default_export_dir(), home.path() / "Documents" / "Tralvo" / "ekspor");
}

// The folder must be checked on each call; a path remembered from the first one would name a
// folder that is gone.
TEST(Paths, FolderRemovedBetweenCallsIsMadeAgain) {
    TempHome home;
    const fs::path folder = default_export_dir();
    fs::remove_all(home.path() / "Documents");
    EXPECT_EQ(default_export_dir(), folder);
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(Paths, AppDataFolderUnderTheConfigBase) {
    {
        TempHome home;
        EXPECT_EQ(app_data_dir(), home.app_data_base() / "Tralvo");
        EXPECT_TRUE(fs::is_directory(home.app_data_base() / "Tralvo"));
        home.set_app_data_base("");
        EXPECT_EQ(app_data_dir(), home.app_data_base() / "Tralvo");
    }
    {
        TempHome home;
        // Neither part of this path is created here, so app_data_dir has to make the base as well
        // as its own folder.
        const fs::path base = home.path() / "not" / "yet";
        home.set_app_data_base(base.string());
        EXPECT_EQ(app_data_dir(), base / "Tralvo");
        EXPECT_TRUE(fs::is_directory(base / "Tralvo"));
    }
}

TEST(Paths, AFileInTheWayFailsWithTheSystemsError) {
    TempHome home;
    // Puts a plain file exactly where the export folder belongs.
    TempHome::write(home.path() / "Documents" / "Tralvo" / "ekspor", "");
    try {
        default_export_dir();
        // Without this, a call that returned normally would let the test pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const fs::filesystem_error& e) {
        EXPECT_EQ(e.code(), std::errc::not_a_directory);
        EXPECT_NE(std::string(e.what()).find("ekspor"), std::string::npos) << e.what();
    }
    TempHome::write(home.app_data_base() / "Tralvo", "");
    EXPECT_THROW(app_data_dir(), fs::filesystem_error);
    // Documents is still a folder from the first step and must go before a file can take its name.
    fs::remove_all(home.path() / "Documents");
    TempHome::write(home.path() / "Documents", "");
    EXPECT_THROW(documents_app_dir(), fs::filesystem_error);
}

TEST(Paths, ResourcesLieBesideTheExecutable) {
    const fs::path base = test_support::executable_path().parent_path();
    EXPECT_EQ(resource_path("assets/app.ico"), base / "assets" / "app.ico");
    {
        // The override holds only for this block; the check after it expects the executable's
        // folder again.
        ResourceBaseOverride override_base("/opt/tralvo-test");
        EXPECT_EQ(resource_path("assets/app.ico"), fs::path("/opt/tralvo-test/assets/app.ico"));
    }
    EXPECT_EQ(resource_path("assets/app.ico"), base / "assets" / "app.ico");
}

}  // namespace
}  // namespace tralvo::utils

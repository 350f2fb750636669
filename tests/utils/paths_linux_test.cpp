/*
 * With a user-dirs entry that names $HOME/Dokumen, documents_app_dir must create its Tralvo folder
 * there and leave the usual Documents folder unmade.
 */
#include <gtest/gtest.h>

#include "tralvo/utils/paths.hpp"

#include "support/temp_home.hpp"

namespace tralvo::utils {
namespace {

namespace fs = std::filesystem;
using test_support::TempHome;

TEST(Paths, WorkingFolderFollowsTheXdgDocumentsEntry) {
    TempHome home;
    home.write_user_dirs("XDG_DOCUMENTS_DIR=\"$HOME/Dokumen\"\n");
    EXPECT_EQ(documents_app_dir(), home.path() / "Dokumen" / "Tralvo");
    EXPECT_TRUE(fs::is_directory(home.path() / "Dokumen" / "Tralvo"));
    EXPECT_FALSE(fs::exists(home.path() / "Documents"));
}

}  // namespace
}  // namespace tralvo::utils

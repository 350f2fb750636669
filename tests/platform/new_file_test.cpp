// Files created only where nothing exists, and renames that never replace.

#include "tralvo/platform/new_file.hpp"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"
#include "support/temp_home.hpp"

namespace tralvo::platform {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;
using test_support::TempHome;

TEST(NewFileTest, IsCreatedWrittenAndSynced) {
    TempDir dir;
    std::optional<NewFile> file = NewFile::create(dir.path() / "a.part");
    ASSERT_TRUE(file);
    file->write("abc");
    // Writes append in order, so the file ends up with 3 + 100000 bytes.
    file->write(std::string(100000, 'z'));
    file->finish();
    EXPECT_EQ(TempHome::read(dir.path() / "a.part"), "abc" + std::string(100000, 'z'));
    // finish ends the writing: a later write throws instead of being dropped.
    EXPECT_THROW(file->write("late"), fs::filesystem_error);
}

TEST(NewFileTest, RefusesAnExistingFileOrFolderWithoutTouchingIt) {
    TempDir dir;
    dir.write("file", "old");
    fs::create_directory(dir.path() / "folder");

    for (const char* name : {"file", "folder"})
        EXPECT_FALSE(NewFile::create(dir.path() / name)) << name;
    EXPECT_EQ(TempHome::read(dir.path() / "file"), "old");
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
    // A missing parent folder throws, which keeps it apart from the empty result for a name that
    // is taken.
    EXPECT_THROW(NewFile::create(dir.path() / "missing" / "x"), fs::filesystem_error);
}

TEST(RenameNoReplaceTest, MovesOnlyOntoAFreeName) {
    TempDir dir;
    const fs::path from = dir.write("from", "new");
    dir.write("taken", "old");

    // A taken target is reported as false, and both files keep their names and content.
    EXPECT_FALSE(rename_no_replace(from, dir.path() / "taken"));
    EXPECT_EQ(TempHome::read(dir.path() / "taken"), "old");
    EXPECT_EQ(TempHome::read(from), "new");

    EXPECT_TRUE(rename_no_replace(from, dir.path() / "free"));
    EXPECT_EQ(TempHome::read(dir.path() / "free"), "new");
    EXPECT_FALSE(fs::exists(from));
    // The source was moved away by the rename above. A missing source is an error even though the
    // target name is free, so false stays the answer for a taken name.
    EXPECT_THROW(rename_no_replace(from, dir.path() / "again"), fs::filesystem_error);
}

}  // namespace
}  // namespace tralvo::platform

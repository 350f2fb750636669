// The exclusive file lock: one holder at a time, released with its holder,
// a file that cannot be made an error.

#include "tralvo/platform/file_lock.hpp"

#include <filesystem>
#include <optional>
#include <utility>

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"
#include "support/temp_home.hpp"

namespace tralvo::platform {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;
using test_support::TempHome;

TEST(FileLockTest, OneHolderAtATimeUntilItLetsGo) {
    TempDir dir;
    const fs::path file = dir.path() / "projects.json.lock";
    std::optional<FileLock> first = FileLock::try_lock(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(TempHome::read(file), "") << "made, empty";
    EXPECT_FALSE(FileLock::try_lock(file)) << "held";

    // Moved, it is still held; the moved-from lock releases nothing.
    FileLock moved = std::move(*first);
    first.reset();
    EXPECT_FALSE(FileLock::try_lock(file));

    moved = *FileLock::try_lock(dir.path() / "other.lock");
    std::optional<FileLock> again = FileLock::try_lock(file);
    EXPECT_TRUE(again) << "released when replaced";
}

TEST(FileLockTest, AnExistingFileKeepsItsContent) {
    TempDir dir;
    const fs::path file = dir.path() / "projects.json.lock";
    TempHome::write(file, "apa saja");
    EXPECT_TRUE(FileLock::try_lock(file));
    EXPECT_EQ(TempHome::read(file), "apa saja");
}

TEST(FileLockTest, AFileThatCannotBeMadeIsAnError) {
    TempDir dir;
    EXPECT_THROW(FileLock::try_lock(dir.path() / "tidak-ada" / "x.lock"), fs::filesystem_error);
    EXPECT_THROW(FileLock::try_lock(dir.path()), fs::filesystem_error) << "a folder";
}

}  // namespace
}  // namespace tralvo::platform

// A new file is never made through a link, a dangling one included.

#include <filesystem>

#include <gtest/gtest.h>

#include "tralvo/platform/new_file.hpp"

#include "support/temp_dir.hpp"
#include "support/temp_home.hpp"

namespace tralvo::platform {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;
using test_support::TempHome;

TEST(NewFileLinks, ALinkAtTheNameIsRefusedAndNotFollowed) {
    TempDir dir;
    const fs::path victim = dir.write("victim", "precious");
    fs::create_symlink(victim, dir.path() / "link");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");

    // A taken name gives an empty result, not an exception. The dangling link counts as taken
    // although fs::exists, which follows links, would report nothing there.
    EXPECT_FALSE(NewFile::create(dir.path() / "link"));
    EXPECT_FALSE(NewFile::create(dir.path() / "dangling"));
    EXPECT_EQ(TempHome::read(victim), "precious");
    // Creating through the dangling link would have made this file.
    EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));
}

TEST(NewFileLinks, ARenameOntoALinkReplacesNothing) {
    TempDir dir;
    const fs::path from = dir.write("from", "new");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");

    // Checking the target with fs::exists before a plain rename would not do: the dangling link
    // looks absent, and the rename would replace it.
    EXPECT_FALSE(rename_no_replace(from, dir.path() / "dangling"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling"));
    EXPECT_EQ(TempHome::read(from), "new");
}

}  // namespace
}  // namespace tralvo::platform

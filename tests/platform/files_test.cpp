/*
 * Exercises the plain file helpers and replace_file against a real file system, with a fresh
 * temporary home for each test. write_file sets up a state and read_file reads it back, so the
 * later tests rest on the exact round trip checked first. Failures are expected as
 * filesystem_error with the system's code and path, apart from a size bound, which raises
 * FileRefused, and file_holds, which answers false. replace_file is judged by the whole folder
 * listing as well as by the target.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/platform/platform.hpp"

#include "support/environment.hpp"
#include "support/temp_dir.hpp"
#include "support/temp_home.hpp"

namespace tralvo::platform {
namespace {

namespace fs = std::filesystem;
using test_support::TempHome;

using test_support::names_in;

TEST(Files, WriteAndReadExactBytes) {
    TempHome home;
    const fs::path file = home.path() / "a.json";
    // The length is given because construction from a C string alone would stop at the zero byte.
    // The byte order mark and the CR LF pair must come back unchanged too.
    const std::string bytes = std::string("\xEF\xBB\xBF{\r\n\0x}", 8);
    write_file(file, bytes);
    EXPECT_EQ(read_file(file), bytes);
    write_file(file, "ab");  // truncated, not appended
    EXPECT_EQ(read_file(file), "ab");
}

TEST(Files, FailuresCarryTheSystemError) {
    TempHome home;
    fs::create_directories(home.path() / "folder");
    try {
        read_file(home.path() / "missing");
        ADD_FAILURE();
    } catch (const fs::filesystem_error& e) {
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
        EXPECT_EQ(e.path1(), home.path() / "missing");
    }
    try {
        write_file(home.path() / "folder", "x");
        ADD_FAILURE();
    } catch (const fs::filesystem_error& e) {
        // The expected code comes from test support instead of a fixed errc as above.
        EXPECT_EQ(e.code(), test_support::folder_as_file_system_error());
    }
    EXPECT_THROW(read_file(home.path() / "folder"), fs::filesystem_error);
    // A missing parent folder is an error; write_file does not create it.
    EXPECT_THROW(write_file(home.path() / "missing" / "x", "x"), fs::filesystem_error);
}

TEST(Files, ReadsAFileWithinTheBoundOnly) {
    TempHome home;
    const fs::path file = home.path() / "a.json";
    write_file(file, "12345");
    EXPECT_EQ(read_file(file, 5), "12345");
    // The bound is inclusive: 5 bytes pass with a bound of 5 and are refused with 4. A bound of 0
    // is a real bound, not a way to ask for no limit.
    for (const std::uintmax_t bound : {4u, 0u}) {
        try {
            read_file(file, bound);
            ADD_FAILURE() << bound;
        } catch (const FileRefused& e) {
            EXPECT_EQ(e.reason(), FileRefused::Reason::too_large);
            EXPECT_EQ(e.size(), 5u);
        }
    }
}

TEST(Files, FileHoldsTellsExactlyTheSameBytes) {
    TempHome home;
    const fs::path file = home.path() / "a.json";
    std::string bytes(200000, 'x');  // more than one piece
    bytes.back() = 'y';
    write_file(file, bytes);
    EXPECT_TRUE(file_holds(file, bytes));
    std::string other = bytes;
    // Same length, with one byte changed far from both ends, so only a comparison of the content
    // can tell the two apart.
    other[150000] = 'z';
    EXPECT_FALSE(file_holds(file, other));
    EXPECT_FALSE(file_holds(file, bytes.substr(1)));
    // The first 200000 bytes agree here, so the answer depends on noticing that the file ends one
    // byte early.
    EXPECT_FALSE(file_holds(file, bytes + "x"));
    write_file(file, "");
    EXPECT_TRUE(file_holds(file, ""));
    // A missing file and a folder give false instead of an exception, and are not mistaken for an
    // empty file.
    EXPECT_FALSE(file_holds(home.path() / "missing", ""));
    EXPECT_FALSE(file_holds(home.path(), ""));
}

TEST(Files, TouchCreatesAnEmptyFileAndKeepsAnExistingOne) {
    TempHome home;
    const fs::path marker = home.path() / ".marker";
    touch_file(marker);
    EXPECT_EQ(read_file(marker), "");
    write_file(marker, "kept");
    touch_file(marker);
    EXPECT_EQ(read_file(marker), "kept");
    fs::create_directories(home.path() / "dir");
    EXPECT_NO_THROW(touch_file(home.path() / "dir"));
    EXPECT_THROW(touch_file(home.path() / "missing" / "x"), fs::filesystem_error);
}

TEST(ReplaceFile, ReplacesContentAndLeavesNoTemporaryFile) {
    TempHome home;
    const fs::path target = home.path() / "projects.json";
    replace_file(target, "first");
    EXPECT_EQ(read_file(target), "first");
    replace_file(target, "second");
    EXPECT_EQ(read_file(target), "second");
    // The listing covers the whole folder, so a leftover temporary file beside the target would
    // show up as a second name.
    EXPECT_EQ(names_in(home.path()), std::set<std::string>{"projects.json"});
}

TEST(ReplaceFile, FailureLeavesTheOldTargetAndRemovesTheTemporaryFile) {
    TempHome home;
    // A non-empty folder cannot be renamed over.
    const fs::path target = home.path() / "projects.json";
    fs::create_directories(target / "inside");
    try {
        replace_file(target, "new");
        ADD_FAILURE();
    } catch (const fs::filesystem_error& e) {
        // The error names the target the caller asked for, not the temporary file.
        EXPECT_EQ(e.path1(), target);
    }
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(names_in(home.path()), std::set<std::string>{"projects.json"});
    EXPECT_THROW(replace_file(home.path() / "missing" / "p.json", "x"), fs::filesystem_error);
}

}  // namespace
}  // namespace tralvo::platform

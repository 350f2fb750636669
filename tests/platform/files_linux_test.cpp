/*
 * Exercises reading, replacing and cleaning up files on Linux inside temporary folders. The cases
 * cover the mode a replaced file ends up with, which kinds of file are refused, how symbolic links
 * are treated in the two ways of replacing, and which leftover temporary files are removed. The
 * last case uses a child process holding a folder lock to show that cleanup waits for a later call
 * while a save is running.
 */
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tralvo/platform/platform.hpp"

#include "support/temp_dir.hpp"
#include "support/temp_home.hpp"

namespace tralvo::platform {
namespace {

namespace fs = std::filesystem;

// Follows symbolic links, and the mask drops the file type bits, leaving the permissions with the
// set-id and sticky bits.
mode_t mode_of(const fs::path& file) {
    struct stat st {};
    ::stat(file.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(ReplaceFile, KeepsTheTargetsModeAndGivesANewFile0644) {
    test_support::TempHome home;
    const fs::path target = home.path() / "projects.json";
    replace_file(target, "first");
    EXPECT_EQ(mode_of(target), 0644u);
    ::chmod(target.c_str(), 0600);
    // The mode was changed to 0600 because it differs from the 0644 of a new file; finding 0600
    // afterwards shows it was carried over from the target.
    replace_file(target, "second");
    EXPECT_EQ(read_file(target), "second");
    EXPECT_EQ(mode_of(target), 0600u);
}

// The reason a read was refused, or "read" when it was not.
std::string refusal(const fs::path& file, std::uintmax_t max_size) {
    try {
        read_file(file, max_size);
    } catch (const FileRefused& e) {
        // Joins reason and size into one text, so a single comparison checks both. Other
        // exceptions pass through and fail the calling test.
        return (e.reason() == FileRefused::Reason::not_regular ? "not regular " : "too large ") +
               std::to_string(e.size());
    }
    return "read";
}

TEST(Files, ReadsOnlyARegularFile) {
    test_support::TempHome home;
    // Refused at once: neither waiting for a writer nor reading for ever.
    const fs::path pipe = home.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(refusal(pipe, 100), "not regular 0");
    EXPECT_EQ(refusal("/dev/zero", 100), "not regular 0");
    // Neither file would yield any bytes to compare, so a check of content alone could take them
    // as holding the empty text. The answer has to be false because of their kind.
    EXPECT_FALSE(file_holds(pipe, ""));
    EXPECT_FALSE(file_holds("/dev/null", ""));
    // A folder must surface as the system's own error code, so both a normal return and a
    // FileRefused count as failures.
    try {
        read_file(home.path());
        ADD_FAILURE();
    } catch (const FileRefused&) {
        ADD_FAILURE() << "a folder is the system's error";
    } catch (const fs::filesystem_error& e) {
        EXPECT_EQ(e.code(), std::errc::is_a_directory);
    }
}

using test_support::names_in;

TEST(ReplaceFile, AChosenFileIsReachedThroughItsLinksAndAnEntryIsReplacedItself) {
    test_support::TempHome home;
    const fs::path folder = home.path();
    fs::create_directories(folder / "a" / "b");
    write_file(folder / "a" / "b" / "real", "old");
    // A relative link is resolved from the folder it lies in: first leads to a/middle, and b/real
    // from there means a/b/real.
    fs::create_symlink("b/real", folder / "a" / "middle");
    fs::create_symlink("a/middle", folder / "first");

    replace_file(folder / "first", "new", ReplaceMode::chosen_file);
    EXPECT_EQ(read_file(folder / "a" / "b" / "real"), "new");
    EXPECT_TRUE(fs::is_symlink(folder / "first"));
    EXPECT_TRUE(fs::is_symlink(folder / "a" / "middle"));
    // The real file's folder must hold no leftover temporary file after the save.
    EXPECT_EQ(names_in(folder / "a" / "b"), std::set<std::string>{"real"});

    // The link names itself, so following it never reaches a file and must end in an error.
    fs::create_symlink("loop", folder / "loop");
    try {
        replace_file(folder / "loop", "x", ReplaceMode::chosen_file);
        ADD_FAILURE();
    } catch (const fs::filesystem_error& e) {
        EXPECT_EQ(e.code(), std::errc::too_many_symbolic_link_levels);
    }

    // The project file's way: the link itself gives way to the new file.
    replace_file(folder / "first", "own");
    EXPECT_FALSE(fs::is_symlink(folder / "first"));
    EXPECT_EQ(read_file(folder / "first"), "own");
    EXPECT_EQ(read_file(folder / "a" / "b" / "real"), "new");
}

// The set is already in order, so the result can be compared directly with a sorted vector.
std::vector<std::string> sorted_entries(const fs::path& folder) {
    const std::set<std::string> names = names_in(folder);
    return {names.begin(), names.end()};
}

TEST(ReplaceFile, StaleTemporaryFilesAreRemovedAndNothingElse) {
    test_support::TempHome home;
    const fs::path target = home.path() / "projects.json";
    replace_file(target, "data");
    // Near misses of a temporary name, which is the target's name, a dot and six letters or
    // digits. They differ by another stem, a hyphen, a seventh character, too few characters or an
    // X in place of the dot.
    const std::vector<std::string> unrelated = {
        "other.json.Ab3xY9", "projects.json.Ab3-Y9", "projects.json.Ab3xY9z",
        "projects.json.tmp", "projects.jsonXAb3xY9", "projects.json.bak",
    };
    for (const auto& name : unrelated)
        write_file(home.path() / name, "x");
    // Has a fitting six-letter ending but is a folder, so it must stay.
    fs::create_directory(home.path() / "projects.json.Folder");
    write_file(home.path() / "projects.json.Ab3xY9", "half a docu");
    write_file(home.path() / "projects.json.000000", "");

    remove_stale_replacements(target);
    std::vector<std::string> expected = unrelated;
    expected.push_back("projects.json");
    expected.push_back("projects.json.Folder");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted_entries(home.path()), expected);
    EXPECT_EQ(read_file(target), "data");
    // With no folder to look in, cleanup has nothing to do and must not throw.
    EXPECT_NO_THROW(remove_stale_replacements(home.path() / "missing" / "projects.json"));
}

TEST(ReplaceFile, NothingIsRemovedWhileASaveIntoTheFolderRuns) {
    test_support::TempHome home;
    const fs::path target = home.path() / "projects.json";
    const fs::path stray = home.path() / "projects.json.Ab3xY9";
    write_file(stray, "written by a save that still runs");

    // A save holds a shared lock on its folder for as long as it runs; a
    // child process plays that save until it is told to finish.
    int ready[2];
    int finish[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(finish), 0);
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        // The child opens the folder itself, since a flock lock belongs to the open file
        // description. It then blocks on the finish pipe, and leaving through _exit drops the lock
        // without running destructors for its copy of home.
        const int dir = ::open(home.path().c_str(), O_RDONLY | O_DIRECTORY);
        char byte = ::flock(dir, LOCK_SH) == 0 ? 'y' : 'n';
        if (::write(ready[1], &byte, 1) != 1 || ::read(finish[0], &byte, 1) != 1) ::_exit(1);
        ::_exit(0);
    }
    char locked = 0;
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ASSERT_EQ(locked, 'y');
    // The stray has a name that cleanup would otherwise remove, so only the child's lock keeps it
    // here.
    remove_stale_replacements(target);
    EXPECT_TRUE(fs::exists(stray));

    ASSERT_EQ(::write(finish[1], "x", 1), 1);
    int status = 0;
    ::waitpid(saver, &status, 0);
    // The child has been waited for, so its lock is gone and the same call now removes the stray.
    remove_stale_replacements(target);
    EXPECT_FALSE(fs::exists(stray));
    for (const int fd : {ready[0], ready[1], finish[0], finish[1]})
        ::close(fd);
}

}  // namespace
}  // namespace tralvo::platform

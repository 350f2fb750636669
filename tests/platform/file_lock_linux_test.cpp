// The file lock on Linux: a holder killed outright leaves it free, and a
// program the holder started does not keep it.

#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tralvo/platform/file_lock.hpp"

#include "support/temp_dir.hpp"

extern char** environ;

namespace tralvo::platform {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

// The child takes the lock and reports through the pipe. SIGKILL then ends it without running
// destructors, so the release has to come from the system and not from FileLock's own cleanup.
TEST(FileLockLinuxTest, AHolderKilledOutrightLeavesItFree) {
    TempDir dir;
    const fs::path file = dir.path() / "projects.json.lock";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        std::optional<FileLock> lock = FileLock::try_lock(file);
        const char taken = lock ? 'y' : 'n';
        (void)!::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    // Blocks until the child has tried the lock, so the attempt below cannot run ahead of it.
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    EXPECT_EQ(taken, 'y');
    EXPECT_FALSE(FileLock::try_lock(file)) << "held by the other process";

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // Comes after waitpid, when the child has surely ended.
    EXPECT_TRUE(FileLock::try_lock(file));
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(FileLockLinuxTest, AProgramStartedByTheHolderDoesNotKeepIt) {
    TempDir dir;
    const fs::path file = dir.path() / "projects.json.lock";
    std::optional<FileLock> lock = FileLock::try_lock(file);
    ASSERT_TRUE(lock);
    char program[] = "/bin/sleep";
    char seconds[] = "5";
    char* argv[] = {program, seconds, nullptr};
    pid_t started = -1;
    // No file actions are passed, so the program inherits whatever descriptors are not marked
    // close-on-exec.
    ASSERT_EQ(::posix_spawn(&started, program, nullptr, nullptr, argv, environ), 0);

    // The program sleeps for five seconds; a lock kept alive through an inherited descriptor would
    // still block the next attempt.
    lock.reset();
    EXPECT_TRUE(FileLock::try_lock(file)) << "free while the started program still runs";
    ::kill(started, SIGKILL);
    ::waitpid(started, nullptr, 0);
}

}  // namespace
}  // namespace tralvo::platform

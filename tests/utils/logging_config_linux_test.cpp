// Logging set-up runs once per process, so these cases run in a child of
// their own (fork), with its standard error in a temporary file.

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tralvo/utils/logging_config.hpp"

namespace tralvo::utils {
namespace {

// An exit_code of -1 means that no child ran or that it did not exit normally; err holds what it
// wrote to descriptor 2.
struct ChildRun {
    int exit_code = -1;
    std::string err;
};

// Runs body in a forked child and returns once that child has ended. A body may call _exit itself
// to report a code of its own; otherwise the code is 0.
ChildRun run_in_child(const std::function<void()>& body, bool close_stderr = false) {
    char name[] = "/tmp/tralvo-log-XXXXXX";
    const int file = ::mkstemp(name);
    if (file < 0) {
        ADD_FAILURE() << "mkstemp";
        return {};
    }
    // Text still buffered at the fork would be copied into the child and could turn up in its
    // captured output.
    std::fflush(stderr);
    const pid_t pid = ::fork();
    // The child drops its extra descriptor in both cases. With close_stderr, number 2 is then free
    // for the next file it opens.
    if (pid == 0) {
        if (close_stderr) {
            ::close(2);
        } else {
            ::dup2(file, 2);
        }
        ::close(file);
        body();
        // _exit skips the flushing of stdio, so it is done by hand. It also keeps the child from
        // returning into the test runner and running the remaining tests a second time.
        std::fflush(stderr);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildRun run;
    // A child killed by a signal has no exit status and gives -1, which fails a check for 0.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    char buffer[65536];
    // Parent and child share one file offset, which stands after the child's last write, so it
    // must go back to the start before reading.
    ssize_t n;
    ::lseek(file, 0, SEEK_SET);
    while ((n = ::read(file, buffer, sizeof buffer)) > 0) {
        run.err.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(file);
    ::unlink(name);
    return run;
}

// Splits at line feeds and marks a last piece that lacks one: "a\nb" gives "a" and "b<no line
// break>". Empty text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no line break>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// "YYYY-MM-DD HH:MM:SS" at the start of `line`.
bool starts_with_stamp(std::string_view line) {
    // A 0 in the form accepts any digit and other characters must match exactly. Ranges are not
    // checked, so month 99 would pass.
    constexpr std::string_view form = "0000-00-00 00:00:00";
    if (line.size() < form.size()) return false;
    for (std::size_t i = 0; i < form.size(); ++i) {
        const bool ok = form[i] == '0' ? line[i] >= '0' && line[i] <= '9' : line[i] == form[i];
        if (!ok) return false;
    }
    return true;
}

TEST(SetupLogging, InfoLevelOneOutputAndUserTextNeverAFormat) {
    const ChildRun run = run_in_child([] {
        Logger& early = get_logger("early");  // made before the set-up
        // Must not reach the output: the three lines expected below begin with the info line.
        early.warning("sebelum set-up");
        setup_logging();
        setup_logging(LogLevel::debug);  // changes nothing
        early.info("Proyek '{}' disimpan ke {}", "A {} %s", "/tmp/x");
        // Would appear if the second set-up call had lowered the level to debug.
        get_logger("app").debug("tidak tampil");
        get_logger("app").warning("peringatan");
        get_logger("tralvo").error("galat");
    });
    EXPECT_EQ(run.exit_code, 0);
    const auto lines = lines_of(run.err);
    ASSERT_EQ(lines.size(), 3u) << run.err;
    const std::string expected[] = {
        " | INFO    | tralvo.early | Proyek 'A {} %s' disimpan ke /tmp/x",
        " | WARNING | tralvo.app | peringatan",
        " | ERROR   | tralvo | galat",
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(starts_with_stamp(lines[i])) << lines[i];
        // The stamp is 19 characters long, so the rest of the line starts there.
        EXPECT_EQ(lines[i].substr(19), expected[i]);
    }
}

TEST(SetupLogging, EightThreadsWriteWholeLines) {
    constexpr int kThreads = 8;
    constexpr int kLines = 300;
    // Long lines make it more likely that writes from different threads mix if they are not kept
    // whole.
    const std::string padding(2000, 'x');
    const ChildRun run = run_in_child([&] {
        setup_logging();
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // t is copied because the loop changes it. The other captures are references, which
            // hold because all threads are joined before the body returns.
            threads.emplace_back([&, t] {
                Logger& log = get_logger("worker");
                for (int i = 0; i < kLines; ++i)
                    log.info("t{} n{} {}", t, i, padding);
            });
        }
        for (auto& thread : threads)
            thread.join();
    });
    EXPECT_EQ(run.exit_code, 0);
    const auto lines = lines_of(run.err);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    const std::string_view fixed = " | INFO    | tralvo.worker | ";
    std::set<std::string> seen;
    std::size_t torn = 0;
    for (const std::string_view line : lines) {
        // stamp, fixed fields, "t<thread> n<line> ", then the padding whole
        const std::size_t key = 19 + fixed.size();
        // Finds the second blank after the fixed fields: in "t3 n17 xxx" the one after n17, so the
        // key is "t3 n17".
        const std::size_t blank = line.find(' ', line.find(' ', key) + 1);
        // The order matters: the stamp check ensures at least 19 characters, without which
        // substr(19) could throw.
        if (starts_with_stamp(line) && line.substr(19, fixed.size()) == fixed &&
            blank != std::string_view::npos && line.substr(blank + 1) == padding) {
            seen.insert(std::string(line.substr(key, blank - key)));
        } else {
            ++torn;
        }
    }
    EXPECT_EQ(torn, 0u);
    // 8 threads times 300 lines make 2400 different keys. Together with the line count this shows
    // that none is lost or written twice.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLines));
}

TEST(SetupLogging, WithoutStandardErrorNothingIsWrittenAnywhere) {
    // With descriptor 2 closed at set-up, the next file opened takes its
    // number; an output attached to it would write the log into that file.
    char name[] = "/tmp/tralvo-reused-XXXXXX";
    // Only an empty file at a known path is needed here; the child opens it again by name.
    const int placeholder = ::mkstemp(name);
    ASSERT_GE(placeholder, 0);
    ::close(placeholder);
    const std::string path = name;
    const ChildRun run = run_in_child(
        [&] {
            setup_logging();
            // open takes the lowest free number, which should be 2. If it is not, the case would
            // prove nothing, and the child reports that with exit code 3.
            const int reused = ::open(path.c_str(), O_WRONLY | O_APPEND);
            get_logger("app").error("tidak boleh tertulis");
            ::_exit(reused == 2 ? 0 : 3);
        },
        /*close_stderr=*/true);
    EXPECT_EQ(run.exit_code, 0);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // An immediate end of file means that not one byte was written.
    EXPECT_EQ(std::fgetc(f), EOF);
    std::fclose(f);
    ::unlink(path.c_str());
}

}  // namespace
}  // namespace tralvo::utils

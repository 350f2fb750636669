// Failed writes of the project file that only POSIX can stage: a folder the
// writer may not change, and a file-size limit that stops the write part-way.

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tralvo/domain/project.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "support/temp_home.hpp"

namespace tralvo::infrastructure::repositories {
namespace {

namespace fs = std::filesystem;
using domain::Project;
using test_support::TempHome;

// Runs `body` in a child process and gives its exit status, so that what it
// changes of the process (user, limits) stays there.
int in_child(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The kind and text of the file-system error `operation` throws.
std::string failure_of(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const fs::filesystem_error& e) {
        return "filesystem_error|" + e.code().message();
    } catch (const std::exception& e) {
        return std::string("other|") + e.what();
    }
    return "no error";
}

std::vector<std::string> entries_of(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class FailedProjectFileWrite : public ::testing::Test {
  protected:
    void SetUp() override { utils::setup_logging(); }

    fs::path folder() const { return home_.path() / "data"; }
    fs::path file() const { return folder() / DEFAULT_FILENAME; }
    std::string bytes() const { return TempHome::read(file()).value_or("<missing>"); }

    TempHome home_;
    JsonProjectRepository store_{file()};
};

TEST_F(FailedProjectFileWrite, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    store_.save(Project("a", "A"));
    const std::string before = bytes();
    Project big("b", "B");
    big.description.assign(1 << 16, 'x');

    // A folder the writer may not change: the temporary file cannot be made.
    fs::permissions(home_.path(), fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
    fs::permissions(folder(), fs::perms::owner_all, fs::perm_options::remove);
    fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::add);
    const int read_only = in_child([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
        const std::string failure = failure_of([&] { store_.save(big); });
        return failure == "filesystem_error|Permission denied" ? 0 : 1;
    });
    fs::permissions(folder(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(read_only, 0);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(entries_of(folder()), std::vector<std::string>{"projects.json"});

    // The temporary file cannot be written whole: the file-size limit stops
    // it part-way.
    const int too_big = in_child([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
        const std::string failure = failure_of([&] { store_.save(big); });
        return failure == "filesystem_error|" +
                              std::make_error_code(std::errc::file_too_large).message()
                   ? 0
                   : 1;
    });
    EXPECT_EQ(too_big, 0);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(entries_of(folder()), std::vector<std::string>{"projects.json"});
}

}  // namespace
}  // namespace tralvo::infrastructure::repositories

// What only POSIX can stage for the project file: failed writes (a folder
// the writer may not change, a file-size limit that stops the write
// part-way), files that are refused before they are read (a huge sparse
// file, a named pipe, a device), running out of memory, and a project file
// that is a symbolic link.

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/domain/project.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "support/child_process.hpp"
#include "support/temp_home.hpp"

namespace tralvo::infrastructure::repositories {
namespace {

namespace fs = std::filesystem;
using domain::Project;
using test_support::in_child;
using test_support::TempHome;

// The kind and text of the error `operation` throws.
std::string failure_of(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const fs::filesystem_error& e) {
        return "filesystem_error|" + e.code().message();
    } catch (const domain::AppError& e) {
        return std::string("AppError|") + e.what();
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

class RefusedProjectFile : public ::testing::Test {
  protected:
    void SetUp() override {
        utils::setup_logging();
        fs::create_directories(folder());
    }

    fs::path folder() const { return home_.path() / "data"; }
    fs::path file() const { return folder() / DEFAULT_FILENAME; }
    std::string shown() const { return file().string(); }

    // Whether every operation fails with `expected`, promptly: in a child,
    // where a read that never ends or a file read whole into memory shows.
    bool every_operation_fails_with(const std::string& expected) {
        const Project project("a", "A");
        return in_child(
                   [&] {
                       const bool all = failure_of([&] { store_.list_all(); }) == expected &&
                                        failure_of([&] { store_.get("a"); }) == expected &&
                                        failure_of([&] { store_.save(project); }) == expected &&
                                        failure_of([&] { store_.remove("a"); }) == expected;
                       return all ? 0 : 1;
                   },
                   20) == 0;
    }

    TempHome home_;
    JsonProjectRepository store_{file()};
};

TEST_F(RefusedProjectFile, OnlyARegularFileWithinTheSizeBoundIsRead) {
    // A sparse file of 2 GiB: refused from its size before a byte is read,
    // and left as it is.
    TempHome::write(file(), "");
    ASSERT_EQ(::truncate(file().c_str(), std::int64_t{2} << 30), 0);
    EXPECT_TRUE(every_operation_fails_with(
        "AppError|Berkas data terlalu besar (2.147.483.648 byte; batasnya 536.870.912 byte): " +
        shown()));
    EXPECT_EQ(fs::file_size(file()), std::uintmax_t{2} << 30);

    // A named pipe would wait for a writer for ever; a device would never
    // end.
    fs::remove(file());
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    const std::string not_regular = "AppError|Berkas data bukan berkas biasa: " + shown();
    EXPECT_TRUE(every_operation_fails_with(not_regular));
    EXPECT_TRUE(fs::is_fifo(file()));
    fs::remove(file());
    fs::create_symlink("/dev/zero", file());
    EXPECT_TRUE(every_operation_fails_with(not_regular));
    EXPECT_EQ(entries_of(folder()), std::vector<std::string>{"projects.json"});
}

TEST_F(RefusedProjectFile, RunningOutOfMemoryIsAnAppErrorThatNamesTheFile) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
    // 256 MiB, within the bound, read by a process that has less to spare.
    TempHome::write(file(), "");
    ASSERT_EQ(::truncate(file().c_str(), std::int64_t{256} << 20), 0);
    const int status = in_child([&] {
        std::ifstream statm("/proc/self/statm");
        std::uint64_t pages = 0;
        statm >> pages;
        const rlim_t spare = rlim_t{64} << 20;
        const rlimit limit{pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + spare,
                           RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) return 3;
        const std::string expected =
            "AppError|Memori tidak cukup untuk mengolah berkas data: " + shown();
        const bool all = failure_of([&] { store_.list_all(); }) == expected &&
                         failure_of([&] { store_.save(Project("a", "A")); }) == expected;
        return all ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fs::file_size(file()), std::uintmax_t{256} << 20);
}

// projects.json kept elsewhere (a synced folder) behind a symbolic link: the
// file the link names is replaced in its own folder, and the link stays.
class LinkedProjectFile : public ::testing::Test {
  protected:
    void SetUp() override {
        utils::setup_logging();
        fs::create_directories(home_.path() / "data");
        fs::create_directories(home_.path() / "sinkron");
    }

    fs::path link() const { return home_.path() / "data" / DEFAULT_FILENAME; }
    fs::path target() const { return home_.path() / "sinkron" / DEFAULT_FILENAME; }

    std::vector<std::string> names(const std::vector<Project>& projects) const {
        std::vector<std::string> out;
        for (const Project& project : projects)
            out.push_back(project.name);
        return out;
    }

    TempHome home_;
};

TEST_F(LinkedProjectFile, TheLinkStaysAndTheFileItNamesIsReplacedInItsOwnFolder) {
    JsonProjectRepository(target()).save(Project("a", "A"));
    // A relative link, an absolute one, and a link to a link.
    const struct {
        const char* label;
        std::function<void()> make;
        fs::path names;  // what the link in the data folder names
    } links[] = {
        {"relative", [&] { fs::create_symlink("../sinkron/projects.json", link()); },
         "../sinkron/projects.json"},
        {"absolute", [&] { fs::create_symlink(target(), link()); }, target()},
        {"through another link",
         [&] {
             fs::create_symlink(target(), home_.path() / "sinkron" / "tautan.json");
             fs::create_symlink("../sinkron/tautan.json", link());
         },
         "../sinkron/tautan.json"},
    };
    for (const auto& l : links) {
        SCOPED_TRACE(l.label);
        fs::remove(link());
        fs::remove(home_.path() / "sinkron" / "tautan.json");
        l.make();
        // A temporary file a killed save left beside the file goes too.
        TempHome::write(home_.path() / "sinkron" / "projects.json.k1LLd0", "{");
        JsonProjectRepository store(link());
        EXPECT_FALSE(fs::exists(home_.path() / "sinkron" / "projects.json.k1LLd0"));
        ASSERT_EQ(names(store.list_all()), std::vector<std::string>{"A"});
        store.save(Project("b", std::string("B ") + l.label));  // the first save
        store.save(Project("a", "A"));                          // and a later one
        EXPECT_TRUE(fs::is_symlink(link()));
        EXPECT_EQ(fs::read_symlink(link()), l.names);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target())));
        EXPECT_EQ(names(JsonProjectRepository(target()).list_all()),
                  (std::vector<std::string>{"A", std::string("B ") + l.label}));
        EXPECT_EQ(entries_of(home_.path() / "data"), std::vector<std::string>{"projects.json"});
        store.remove("b");
        EXPECT_TRUE(fs::is_symlink(link()));
        EXPECT_EQ(names(JsonProjectRepository(target()).list_all()), std::vector<std::string>{"A"});
    }
}

TEST_F(LinkedProjectFile, ALinkThatNamesNothingYetIsFollowedToWhereItPoints) {
    fs::create_symlink("../baru/projects.json", link());
    JsonProjectRepository store(link());
    EXPECT_TRUE(store.list_all().empty());
    store.save(Project("a", "A"));
    EXPECT_TRUE(fs::is_symlink(link()));
    const fs::path created = home_.path() / "baru" / DEFAULT_FILENAME;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(created)));
    EXPECT_EQ(names(JsonProjectRepository(created).list_all()), std::vector<std::string>{"A"});
    EXPECT_EQ(entries_of(home_.path() / "baru"), std::vector<std::string>{"projects.json"});
}

TEST_F(LinkedProjectFile, ALinkLoopFailsTheSaveAndWritesNothing) {
    fs::create_symlink("projects.json", link());
    JsonProjectRepository store(link());
    EXPECT_EQ(failure_of([&] { store.save(Project("a", "A")); }),
              "filesystem_error|" +
                  std::make_error_code(std::errc::too_many_symbolic_link_levels).message());
    EXPECT_TRUE(fs::is_symlink(link()));
    EXPECT_EQ(entries_of(home_.path() / "data"), std::vector<std::string>{"projects.json"});
}

}  // namespace
}  // namespace tralvo::infrastructure::repositories

// The preferences and the usage state when a named pipe stands where their
// file belongs: read at once as unusable, never waited on. Each read runs in
// a child with a deadline, where a read that waited for a writer would show.
// And their writes when the file-size limit stops them part-way (the earlier
// file stays whole), or when the file is a symbolic link (it stays one).

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "tralvo/config/settings.hpp"

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"
#include "support/temp_home.hpp"

namespace tralvo::config {
namespace {

namespace fs = std::filesystem;
using test_support::in_child;
using test_support::TempHome;

void make_pipe(const fs::path& file) {
    fs::create_directories(file.parent_path());
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
}

TEST(StateFiles, APipeForThePreferencesGivesTheDefaultsAtOnce) {
    TempHome home;
    make_pipe(AppSettings().settings_file());
    EXPECT_EQ(in_child([] { return AppSettings::load().theme_mode == "light" ? 0 : 1; }, 20), 0);
}

TEST(StateFiles, APipeForTheUsageStateReadsAsEmptyAtOnce) {
    TempHome home;
    const AppSettings settings;
    make_pipe(settings.usage_state_file());
    EXPECT_EQ(in_child([&] { return settings.pending_count() == 1 ? 0 : 1; }, 20), 0);
}

// The preferences' and the usage state's files, each as the user left it,
// and the writes that replace them.
class StateFileWrites : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(settings_file().parent_path());
        fs::create_directories(usage_file().parent_path());
        TempHome::write(settings_file(), kEarlierSettings);
        TempHome::write(usage_file(), kEarlierUsage);
    }

    fs::path settings_file() const { return settings_.settings_file(); }
    fs::path usage_file() const { return settings_.usage_state_file(); }

    void write_both() const {
        AppSettings changed;
        changed.theme_mode = "dark";
        changed.save();
        settings_.record_use();
    }

    static constexpr std::string_view kEarlierSettings = "{\r\n  \"theme_mode\": \"light\"\r\n}";
    static constexpr std::string_view kEarlierUsage = "{\"uses\": 1, \"id\": \"TR-1\"}";

    TempHome home_;
    AppSettings settings_;
};

TEST_F(StateFileWrites, AWriteStoppedPartWayLeavesTheEarlierFilesWhole) {
    EXPECT_EQ(in_child([&] {
                  std::signal(SIGXFSZ, SIG_IGN);
                  const rlimit limit{16, RLIM_INFINITY};
                  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
                  write_both();
                  return 0;
              }),
              0);
    EXPECT_EQ(TempHome::read(settings_file()), kEarlierSettings);
    EXPECT_EQ(TempHome::read(usage_file()), kEarlierUsage);
    EXPECT_EQ(test_support::names_in(settings_file().parent_path()),
              std::set<std::string>{settings_file().filename().string()});
    EXPECT_EQ(test_support::names_in(usage_file().parent_path()),
              std::set<std::string>{usage_file().filename().string()});
}

TEST_F(StateFileWrites, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
    const test_support::TempDir elsewhere;
    for (const fs::path& file : {settings_file(), usage_file()}) {
        const fs::path real = elsewhere.path() / file.filename();
        fs::rename(file, real);
        fs::create_symlink(real, file);
    }
    write_both();
    for (const fs::path& file : {settings_file(), usage_file()})
        EXPECT_TRUE(fs::is_symlink(file)) << file;
    EXPECT_EQ(AppSettings::load().theme_mode, "dark");
    EXPECT_EQ(settings_.pending_count(), 2);
    EXPECT_EQ(test_support::names_in(elsewhere.path()),
              (std::set<std::string>{settings_file().filename().string(),
                                     usage_file().filename().string()}));
}

}  // namespace
}  // namespace tralvo::config

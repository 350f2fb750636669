// The preferences and the usage state when a named pipe stands where their
// file belongs: read at once as unusable, never waited on. Each read runs in
// a child with a deadline, where a read that waited for a writer would show.

#include <filesystem>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tralvo/config/settings.hpp"

#include "support/child_process.hpp"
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

}  // namespace
}  // namespace tralvo::config

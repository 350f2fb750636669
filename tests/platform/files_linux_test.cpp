#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tralvo/platform/platform.hpp"

#include "support/temp_home.hpp"

namespace tralvo::platform {
namespace {

namespace fs = std::filesystem;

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
    replace_file(target, "second");
    EXPECT_EQ(read_file(target), "second");
    EXPECT_EQ(mode_of(target), 0600u);
}

}  // namespace
}  // namespace tralvo::platform

#include <cstdint>
#include <string>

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

// The reason a read was refused, or "read" when it was not.
std::string refusal(const fs::path& file, std::uintmax_t max_size) {
    try {
        read_file(file, max_size);
    } catch (const FileRefused& e) {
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
    try {
        read_file(home.path());
        ADD_FAILURE();
    } catch (const FileRefused&) {
        ADD_FAILURE() << "a folder is the system's error";
    } catch (const fs::filesystem_error& e) {
        EXPECT_EQ(e.code(), std::errc::is_a_directory);
    }
}

}  // namespace
}  // namespace tralvo::platform

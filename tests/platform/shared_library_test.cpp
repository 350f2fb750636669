// Libraries loaded while the program runs: a function found and called, and
// a missing library or function refused with the name in the text.

#include "tralvo/platform/shared_library.hpp"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/platform/os_error.hpp"

#include "system_library.hpp"

namespace tralvo::platform {
namespace {

using test::system_library;
using ::testing::HasSubstr;

TEST(SharedLibraryTest, GivesAFunctionThatCanBeCalled) {
    const SharedLibrary library = SharedLibrary::load(system_library().file);
    const auto absolute = reinterpret_cast<int (*)(int)>(library.function("abs"));
    EXPECT_EQ(absolute(-21), 21);
}

TEST(SharedLibraryTest, AMissingLibraryOrFunctionIsAnErrorNamingIt) {
    try {
        SharedLibrary::load(system_library().missing_file);
        FAIL() << "loaded a library that does not exist";
    } catch (const OsError& error) {
        EXPECT_THAT(error.what(), HasSubstr("tidak dapat memuat " +
                                            std::string(system_library().missing_file) + ": "));
    }
    const SharedLibrary library = SharedLibrary::load(system_library().file);
    try {
        library.function("tidak_ada");
        FAIL() << "found a function that does not exist";
    } catch (const OsError& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr(std::string(system_library().file) + " tidak memiliki tidak_ada"));
    }
}

}  // namespace
}  // namespace tralvo::platform

// Libraries loaded while the program runs: a function found and called, and
// a missing library or function refused with the name in the text.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/platform/os_error.hpp"
#include "tralvo/platform/shared_library.hpp"

namespace tralvo::platform {
namespace {

using ::testing::HasSubstr;

TEST(SharedLibraryTest, GivesAFunctionThatCanBeCalled) {
    const SharedLibrary math = SharedLibrary::load("libm.so.6");
    const auto hypot = reinterpret_cast<double (*)(double, double)>(math.function("hypot"));
    EXPECT_EQ(hypot(3.0, 4.0), 5.0);
}

TEST(SharedLibraryTest, AMissingLibraryOrFunctionIsAnErrorNamingIt) {
    try {
        SharedLibrary::load("libtidak-ada.so.9");
        FAIL() << "loaded a library that does not exist";
    } catch (const OsError& error) {
        EXPECT_THAT(error.what(), HasSubstr("tidak dapat memuat libtidak-ada.so.9: "));
    }
    const SharedLibrary math = SharedLibrary::load("libm.so.6");
    try {
        math.function("tidak_ada");
        FAIL() << "found a function that does not exist";
    } catch (const OsError& error) {
        EXPECT_THAT(error.what(), HasSubstr("libm.so.6 tidak memiliki tidak_ada"));
    }
}

}  // namespace
}  // namespace tralvo::platform

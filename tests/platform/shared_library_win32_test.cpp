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
    const SharedLibrary kernel = SharedLibrary::load("kernel32.dll");
    const auto muldiv = reinterpret_cast<int(__stdcall*)(int, int, int)>(kernel.function("MulDiv"));
    EXPECT_EQ(muldiv(6, 7, 2), 21);
}

TEST(SharedLibraryTest, AMissingLibraryOrFunctionIsAnErrorNamingIt) {
    try {
        SharedLibrary::load("tidak-ada.dll");
        FAIL() << "loaded a library that does not exist";
    } catch (const OsError& error) {
        EXPECT_THAT(error.what(), HasSubstr("tidak dapat memuat tidak-ada.dll: "));
    }
    const SharedLibrary kernel = SharedLibrary::load("kernel32.dll");
    try {
        kernel.function("tidak_ada");
        FAIL() << "found a function that does not exist";
    } catch (const OsError& error) {
        EXPECT_THAT(error.what(), HasSubstr("kernel32.dll tidak memiliki tidak_ada"));
    }
}

}  // namespace
}  // namespace tralvo::platform

// The file lock on Windows: a holder ended outright leaves it free. The
// holder is this test program started again to run only the holding case,
// which does nothing in an ordinary run.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <windows.h>

#include "tralvo/platform/file_lock.hpp"

#include "support/temp_dir.hpp"

namespace tralvo::platform {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

constexpr const wchar_t* kHolderVariable = L"TRALVO_LOCK_HOLDER";

// Run by the started copy: takes the lock on the named file, says so beside
// it, and holds it until it is ended.
TEST(FileLockWin32Test, HoldsTheLockWhenStartedAsTheHolder) {
    wchar_t file[MAX_PATH];
    if (::GetEnvironmentVariableW(kHolderVariable, file, MAX_PATH) == 0)
        GTEST_SKIP() << "only as the holder of the next case";
    const std::optional<FileLock> lock = FileLock::try_lock(file);
    if (!lock) std::_Exit(3);
    const fs::path ready = fs::path(file).concat(".ready");
    ::CloseHandle(::CreateFileW(ready.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    ::Sleep(INFINITE);
}

TEST(FileLockWin32Test, AHolderEndedOutrightLeavesItFree) {
    TempDir dir;
    const fs::path file = dir.path() / "projects.json.lock";
    wchar_t program[MAX_PATH];
    ASSERT_GT(::GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
    std::wstring command =
        L"\"" + std::wstring(program) +
        L"\" --gtest_filter=FileLockWin32Test.HoldsTheLockWhenStartedAsTheHolder";
    ASSERT_TRUE(::SetEnvironmentVariableW(kHolderVariable, file.c_str()));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION holder{};
    const bool started = ::CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0,
                                          nullptr, nullptr, &startup, &holder);
    ::SetEnvironmentVariableW(kHolderVariable, nullptr);
    ASSERT_TRUE(started);

    const fs::path ready = fs::path(file).concat(".ready");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(ready) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fs::exists(ready)) << "the holder never took the lock";
    EXPECT_FALSE(FileLock::try_lock(file)) << "held by the other process";

    ::TerminateProcess(holder.hProcess, 9);
    ::WaitForSingleObject(holder.hProcess, 30000);
    ::CloseHandle(holder.hThread);
    ::CloseHandle(holder.hProcess);
    EXPECT_TRUE(FileLock::try_lock(file));
}

}  // namespace
}  // namespace tralvo::platform

#pragma once

// How the file functions of both systems fail: with the system's own error
// code, as std::filesystem::filesystem_error.

#include <filesystem>
#include <system_error>

namespace tralvo::platform::detail {

[[noreturn]] inline void fail(const char* what, const std::filesystem::path& path, int error) {
    throw std::filesystem::filesystem_error(what, path,
                                            std::error_code(error, std::system_category()));
}

}  // namespace tralvo::platform::detail

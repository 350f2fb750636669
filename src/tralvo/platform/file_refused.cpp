/*
 * Builds the exception for a file turned down for its kind or its size, with a portable errc code,
 * so handlers for filesystem_error get a meaningful code too.
 */
#include <system_error>

#include "tralvo/platform/platform.hpp"

namespace tralvo::platform {

FileRefused::FileRefused(Reason reason, const std::filesystem::path& file, std::uintmax_t size)
    : std::filesystem::filesystem_error(
          reason == Reason::not_regular ? "not a regular file" : "file too large", file,
          std::make_error_code(reason == Reason::not_regular ? std::errc::invalid_argument
                                                             : std::errc::file_too_large)),
      reason_(reason),
      size_(size) {}

}  // namespace tralvo::platform

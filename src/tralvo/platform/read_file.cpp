/*
 * Wraps the read_file overload that fills a caller's string, returning the string instead.
 */
#include <string>

#include "tralvo/platform/platform.hpp"

namespace tralvo::platform {

std::string read_file(const std::filesystem::path& file, std::uintmax_t max_size) {
    std::string content;
    read_file(file, max_size, content);
    return content;
}

}  // namespace tralvo::platform

/*
 * Fills a span with random bytes from the kernel's getrandom.
 */
#include <cerrno>
#include <system_error>

#include <sys/random.h>

#include "tralvo/platform/platform.hpp"

namespace tralvo::platform {

void secure_random(std::span<std::byte> bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // May deliver fewer bytes than asked for, so the loop requests the rest from where it
        // stopped.
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        filled += static_cast<std::size_t>(got);
    }
}

}  // namespace tralvo::platform

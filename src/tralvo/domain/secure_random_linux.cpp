/*
 * Fills the caller's span in a loop, since getrandom may return fewer bytes than asked for.
 */
#include <cerrno>
#include <system_error>

#include <sys/random.h>

#include "tralvo/domain/secure_random.hpp"

namespace tralvo::domain {

void secure_random(std::span<std::byte> out) {
    std::size_t filled = 0;
    while (filled < out.size()) {
        const ssize_t got = ::getrandom(out.data() + filled, out.size() - filled, 0);
        if (got < 0) {
            // A signal interrupted the call before it delivered anything, so the same remainder is
            // requested again.
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        filled += static_cast<std::size_t>(got);
    }
}

}  // namespace tralvo::domain

/*
 * Forwards secure_random unchanged to the function of that name in domain.
 */
#include "tralvo/domain/secure_random.hpp"

#include "tralvo/platform/platform.hpp"

namespace tralvo::platform {

void secure_random(std::span<std::byte> bytes) {
    domain::secure_random(bytes);
}

}  // namespace tralvo::platform

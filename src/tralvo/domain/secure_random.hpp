#pragma once

// The operating system's cryptographically secure random source.

#include <cstddef>
#include <span>

namespace tralvo::domain {

// Fills `out` with secure random bytes. Throws std::system_error when the
// system cannot deliver them.
void secure_random(std::span<std::byte> out);

}  // namespace tralvo::domain

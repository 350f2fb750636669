#pragma once

// Identities of projects, factors and experts: eight lower-case hexadecimal
// digits made from four bytes of the system's secure random source, drawn
// again while the scope already holds them.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tralvo::domain {

// Answers whether an identity is already in use in the scope where a new one
// is drawn (a project's factors and experts, or the loaded projects).
using IdentityTaken = std::function<bool(std::string_view id)>;

// A source of random bytes; secure_random in the running program.
using RandomBytes = std::function<void(std::span<std::byte>)>;

// A new identity that `taken` does not hold, from secure_random.
std::string new_identity(const IdentityTaken& taken);

// The same from `source`.
std::string new_identity(const IdentityTaken& taken, const RandomBytes& source);

}  // namespace tralvo::domain

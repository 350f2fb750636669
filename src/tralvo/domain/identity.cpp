/*
 * Turns random bytes into short text identities and draws again until one is free in its scope.
 */
#include "tralvo/domain/identity.hpp"

#include <array>

namespace tralvo::domain {
namespace {

// Writes the high half of each byte first, so byte 0x3f becomes "3f" and four bytes always give
// eight digits, leading zeros included.
std::string hex_identity(std::span<const std::byte, 4> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    id.reserve(8);
    for (std::byte b : bytes) {
        const auto v = std::to_integer<unsigned>(b);
        id.push_back(kDigits[v >> 4]);
        id.push_back(kDigits[v & 0xF]);
    }
    return id;
}

}  // namespace

std::string new_identity(const IdentityTaken& taken, const RandomBytes& source) {
    std::array<std::byte, 4> bytes{};
    // Ends only when a free identity comes up, so the source has to give fresh bytes on each call.
    // An empty function is tested first because calling it would throw.
    while (true) {
        source(bytes);
        std::string id = hex_identity(bytes);
        if (!taken || !taken(id)) return id;
    }
}

std::string TakenIdentities::draw(const RandomBytes& source) {
    std::string id =
        new_identity([this](std::string_view candidate) { return contains(candidate); }, source);
    // Recorded before it is returned, so the next draw already sees it as taken.
    ids_.insert(id);
    return id;
}

}  // namespace tralvo::domain

/*
 * Builds window paths from a parent and a shared atomic counter, so concurrent calls get different
 * numbers.
 */
#include "tralvo/presentation/tk/paths.hpp"

#include <atomic>

namespace tralvo::presentation::tk {

std::string new_path(std::string_view parent) {
    static std::atomic<std::uint64_t> counter{0};
    const std::string leaf = "w" + std::to_string(++counter);
    // The root already ends in the separator: "." gives ".w1", while ".w1" gives ".w1.w2".
    if (parent == ".") return "." + leaf;
    return std::string(parent) + "." + leaf;
}

}  // namespace tralvo::presentation::tk

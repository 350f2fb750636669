#pragma once

// Identities of projects, factors and experts: eight lower-case hexadecimal
// digits made from four bytes of a random source, drawn again while the
// scope already holds them. The domain reaches no operating system: the
// program passes the system's secure source (platform::secure_random) in.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tralvo::domain {

// Answers whether an identity is already in use in the scope where a new one
// is drawn (a project's factors and experts, or the loaded projects).
using IdentityTaken = std::function<bool(std::string_view id)>;

// A source of random bytes: fills the whole span.
using RandomBytes = std::function<void(std::span<std::byte>)>;

// A new identity from `source` that `taken` does not hold (an empty `taken`
// holds nothing).
std::string new_identity(const IdentityTaken& taken, const RandomBytes& source);

// The identities in use in one scope, each found in constant time, so that
// drawing many new ones (an import) takes time in proportion to their count.
class TakenIdentities {
  public:
    void add(std::string_view id) { ids_.emplace(id); }
    bool contains(std::string_view id) const { return ids_.find(id) != ids_.end(); }

    // A new identity from `source` that the scope does not hold yet; it
    // holds it from then on.
    std::string draw(const RandomBytes& source);

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const noexcept {
            return std::hash<std::string_view>{}(id);
        }
    };
    std::unordered_set<std::string, Hash, std::equal_to<>> ids_;
};

}  // namespace tralvo::domain

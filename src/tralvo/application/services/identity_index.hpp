#pragma once

// The calculation's index of identities: where the first record of each
// identity stands, for the records of a project met one after another.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tralvo::application::detail {

// The first eight bytes of an identity, as one word: identities are eight
// characters as a rule, and compare as such without reaching into the
// factor itself.
inline std::uint64_t word_of(std::string_view id) {
    std::uint64_t word = 0;
    if (id.size() >= sizeof word) {
        std::memcpy(&word, id.data(), sizeof word);  // one load
    } else {
        for (std::size_t i = 0; i < id.size(); ++i)
            word |= std::uint64_t{static_cast<unsigned char>(id[i])} << (8 * i);
    }
    return word;
}

// The first record of each identity among records met one after another,
// found by open addressing over a power-of-two table at most half full: one
// hash per identity, whose high bits kept in the table spare a look at the
// identity itself but for the one sought, and no allocation per entry.
class IdentityIndex {
  public:
    // What tells an identity from another at a glance: its first eight
    // bytes and its length, which settle it for identities of up to eight
    // bytes.
    struct Key {
        std::uint64_t word;
        std::size_t size;
    };

    explicit IdentityIndex(std::size_t records) {
        std::size_t capacity = 16;
        while (capacity < 2 * records)
            capacity *= 2;
        places_.assign(capacity, 0);
        mask_ = capacity - 1;
        identities_.reserve(records);
        keys_.reserve(records);
    }

    // The number of the identity's first record, counting from 0 in the
    // order insert() met them; `id` becomes the next one when it is new.
    std::pair<std::size_t, bool> insert(std::string_view id) {
        const Key key{word_of(id), id.size()};
        const std::uint64_t h = hash(id, key);
        const std::size_t at = place_of(id, key, h);
        if (places_[at] != 0) return {number_at(at), false};
        places_[at] = (h & kTagBits) | (identities_.size() + 1);
        identities_.push_back(id);
        keys_.push_back(key);
        return {identities_.size() - 1, true};
    }

    std::optional<std::size_t> find(std::string_view id, Key key) const {
        const std::size_t at = place_of(id, key, hash(id, key));
        if (places_[at] == 0) return std::nullopt;
        return number_at(at);
    }

    // Whether the identity numbered `number` is `id`, whose key is `key`.
    bool is(std::size_t number, std::string_view id, Key key) const {
        return keys_[number].word == key.word && keys_[number].size == key.size &&
               (key.size <= sizeof key.word || identities_[number] == id);
    }

    std::size_t size() const { return identities_.size(); }

  private:
    // A place holds the hash's high half and the number plus 1; 0 is empty.
    static constexpr std::uint64_t kTagBits = 0xFFFFFFFF00000000u;

    static std::uint64_t hash(std::string_view id, Key key) {
        std::uint64_t h = key.word ^ key.size * 0x9E3779B97F4A7C15u;
        for (std::size_t pos = sizeof key.word; pos < id.size(); pos += 8)
            h = (h ^ word_of(id.substr(pos))) * 0xFF51AFD7ED558CCDu;
        // The last steps of MurmurHash3, so that every bit counts in both
        // halves.
        h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDu;
        h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53u;
        return h ^ (h >> 33);
    }

    std::size_t number_at(std::size_t at) const {
        return static_cast<std::size_t>((places_[at] & ~kTagBits) - 1);
    }

    // Where `id`, whose hash is `h`, stands, or the empty place where it
    // would.
    std::size_t place_of(std::string_view id, Key key, std::uint64_t h) const {
        std::size_t at = static_cast<std::size_t>(h) & mask_;
        while (places_[at] != 0 && ((places_[at] ^ h) & kTagBits || !is(number_at(at), id, key))) {
            at = (at + 1) & mask_;
        }
        return at;
    }

    std::vector<std::uint64_t> places_;
    std::size_t mask_ = 0;
    std::vector<std::string_view> identities_;
    std::vector<Key> keys_;
};

}  // namespace tralvo::application::detail

#pragma once

// A mapping from text keys that keeps its entries in the order in which each
// key was first stored, with hashed lookup by std::string_view (no key is
// copied to look it up, and no key is stored twice). Storing under an existing key replaces the
// value in place; erasing and storing again puts the key at the end.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tralvo::domain {

// A key with its hash worked out once, for looking one key up in many maps
// (a factor's identity in the assessments of every expert). It refers to
// the text it was made from.
class HashedKey {
  public:
    explicit HashedKey(std::string_view text) noexcept
        : text_(text), hash_(std::hash<std::string_view>{}(text)) {}

    std::string_view text() const noexcept { return text_; }
    std::size_t hash() const noexcept { return hash_; }

  private:
    std::string_view text_;
    std::size_t hash_;
};

template <class V>
class OrderedMap {
  public:
    using value_type = std::pair<std::string, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;

    // Entries in order; a repeated key keeps its first place and its last value.
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries)
            insert_or_assign(key, value);
    }

    std::size_t size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }

    // The value stored under `key`, or nullptr.
    const V* find(const HashedKey& key) const noexcept {
        const std::size_t at = position(key);
        return at == kAbsent ? nullptr : &entries_[at].second;
    }
    V* find(const HashedKey& key) noexcept {
        const std::size_t at = position(key);
        return at == kAbsent ? nullptr : &entries_[at].second;
    }
    const V* find(std::string_view key) const noexcept { return find(HashedKey(key)); }
    V* find(std::string_view key) noexcept { return find(HashedKey(key)); }
    bool contains(std::string_view key) const noexcept {
        return position(HashedKey(key)) != kAbsent;
    }

    // Stores `value` under `key`: in place when the key is there, else at the end.
    void insert_or_assign(std::string_view key, V value) {
        const HashedKey hashed(key);
        if (V* existing = find(hashed)) {
            *existing = std::move(value);
            return;
        }
        append(hashed, std::move(value));
    }

    // Room for `count` entries without growing, for a map filled at once.
    void reserve(std::size_t count) {
        entries_.reserve(count);
        std::size_t slots = 16;
        while (slots < 2 * count)
            slots *= 2;
        if (slots > slots_.size()) {
            std::vector<Slot>(slots).swap(slots_);
            reindex();
        }
    }

    // The value under `key`, first appending a default value when the key is
    // not there.
    V& operator[](std::string_view key) {
        const HashedKey hashed(key);
        if (V* existing = find(hashed)) return *existing;
        return append(hashed, V{});
    }

    // Removes the entry under `key`; false when there is none.
    bool erase(std::string_view key) {
        const std::size_t at = position(HashedKey(key));
        if (at == kAbsent) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        reindex();
        return true;
    }

    // Equal when both hold the same keys with equal values, in any order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a.size() != b.size()) return false;
        for (const auto& [key, value] : a.entries_) {
            const V* other = b.find(key);
            if (other == nullptr || !(*other == value)) return false;
        }
        return true;
    }

  private:
    // The index is an open-addressing table with linear probing over the
    // entries' positions: one slot per power-of-two bucket, at most half of
    // them used, each holding a tag from the key's hash and the entry's
    // position plus one (0 marks an empty slot).
    struct Slot {
        std::uint32_t tag;
        std::uint32_t entry;
    };
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

    static std::uint32_t tag(std::size_t h) noexcept {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(h) >> 32);
    }

    std::size_t position(const HashedKey& key) const noexcept {
        if (slots_.empty()) return kAbsent;
        const std::size_t h = key.hash();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            const Slot slot = slots_[i];
            if (slot.entry == 0) return kAbsent;
            if (slot.tag == tag(h) && entries_[slot.entry - 1].first == key.text()) {
                return slot.entry - 1;
            }
        }
    }

    void place(std::size_t at) noexcept { place(at, HashedKey(entries_[at].first).hash()); }

    void place(std::size_t at, std::size_t h) noexcept {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = h & mask;
        while (slots_[i].entry != 0)
            i = (i + 1) & mask;
        slots_[i] = Slot{tag(h), static_cast<std::uint32_t>(at + 1)};
    }

    // Places every entry afresh, as after an erase moved positions.
    void reindex() noexcept {
        std::fill(slots_.begin(), slots_.end(), Slot{0, 0});
        for (std::size_t at = 0; at < entries_.size(); ++at)
            place(at);
    }

    V& append(const HashedKey& key, V value) {
        if (2 * (entries_.size() + 1) > slots_.size()) {
            std::vector<Slot>(std::max<std::size_t>(16, 2 * slots_.size())).swap(slots_);
            reindex();
        }
        entries_.emplace_back(std::string(key.text()), std::move(value));
        place(entries_.size() - 1, key.hash());
        return entries_.back().second;
    }

    std::vector<value_type> entries_;
    std::vector<Slot> slots_;
};

}  // namespace tralvo::domain

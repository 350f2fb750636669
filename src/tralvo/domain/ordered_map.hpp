#pragma once

// A mapping from text keys that keeps its entries in the order in which each
// key was first stored, with hashed lookup by std::string_view (no key is
// copied to look it up). Storing under an existing key replaces the value in
// place; erasing and storing again puts the key at the end.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tralvo::domain {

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
    const V* find(std::string_view key) const noexcept {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* find(std::string_view key) noexcept {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool contains(std::string_view key) const noexcept { return index_.contains(key); }

    // Stores `value` under `key`: in place when the key is there, else at the end.
    void insert_or_assign(std::string_view key, V value) {
        if (V* existing = find(key)) {
            *existing = std::move(value);
            return;
        }
        append(key, std::move(value));
    }

    // The value under `key`, first appending a default value when the key is
    // not there.
    V& operator[](std::string_view key) {
        if (V* existing = find(key)) return *existing;
        return append(key, V{});
    }

    // Removes the entry under `key`; false when there is none.
    bool erase(std::string_view key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return false;
        const std::size_t position = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& entry : index_) {
            if (entry.second > position) --entry.second;
        }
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
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };

    V& append(std::string_view key, V value) {
        entries_.emplace_back(std::string(key), std::move(value));
        try {
            index_.emplace(entries_.back().first, entries_.size() - 1);
        } catch (...) {
            entries_.pop_back();
            throw;
        }
        return entries_.back().second;
    }

    std::vector<value_type> entries_;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};

}  // namespace tralvo::domain

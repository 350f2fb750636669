/*
 * Reads a JSON value the same way whether it lives in a simdjson document or in an ordered_json
 * tree. Each view holds a flag that picks the source, and the accessors branch on it, so nothing
 * is copied until to_ordered_json() builds a tree of its own. The two sources differ over repeated
 * keys: a parsed object keeps both members as written, while an ordered_json object has none.
 * Parsed objects are therefore checked for repeats first, and only those with one get a resolved
 * list of members, which size(), members() and to_ordered_json() then rely on.
 */
#include "tralvo/utils/json_value.hpp"

#include <functional>
#include <limits>
#include <string>
#include <unordered_map>

namespace tralvo::utils {
namespace {

using Json = nlohmann::ordered_json;
namespace dom = simdjson::dom;

// simdjson counts the items of an array or object up to this and no
// further.
constexpr std::size_t kSaturatedCount = 0xFFFFFF;

// Up to this many members, a key given twice is found by comparing pairs.
constexpr std::size_t kSmallObject = 8;

// A set of keys for one object: open addressing over a power-of-two table
// at most half full, so that each member costs one hash.
class KeySet {
  public:
    // Sizes the table for `keys` entries: 9 keys need at least 18 slots, so 16 doubles to 32. The
    // spare slots are what end the probing in insert(), and the power of two lets `mask_` stand in
    // for a modulo.
    explicit KeySet(std::size_t keys) {
        std::size_t capacity = 16;
        while (capacity < 2 * keys)
            capacity *= 2;
        slots_.resize(capacity);
        mask_ = capacity - 1;
    }

    // False when `key` is in the set already.
    bool insert(std::string_view key) {
        std::size_t at = std::hash<std::string_view>{}(key)&mask_;
        // Linear probing, wrapping at the end of the table. The test is on the pointer and not the
        // length, so an empty key, which still points into the parsed document, counts as a filled
        // slot.
        while (slots_[at].data() != nullptr) {
            if (slots_[at] == key) return false;
            at = (at + 1) & mask_;
        }
        slots_[at] = key;
        return true;
    }

  private:
    std::vector<std::string_view> slots_;  // an empty slot has no data
    std::size_t mask_ = 0;
};

bool names_a_key_twice(dom::object object) {
    const std::size_t count = object.size();
    if (count < 2) return false;
    if (count == 2) {
        auto first = object.begin();
        // The key is taken before the step, because ++first moves this same iterator on to the
        // second member.
        const std::string_view key = first.key();
        return (++first).key_equals(key);
    }
    if (count <= kSmallObject) {
        std::string_view keys[kSmallObject];
        std::size_t seen = 0;
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string_view key = it.key();
            for (std::size_t i = 0; i < seen; ++i) {
                if (keys[i] == key) return true;
            }
            keys[seen++] = key;
        }
        return false;
    }
    KeySet keys(count);
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!keys.insert(it.key())) return true;
    }
    return false;
}

// Each key once, at its first place, with its later value.
std::vector<JsonMember> resolve(dom::object object) {
    std::vector<JsonMember> members;
    std::unordered_map<std::string_view, std::size_t> place;
    members.reserve(object.size());
    place.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it) {
        // The index offered is the one the next push_back will fill. For a key already present
        // try_emplace keeps the old index, so {"a":1,"b":2,"a":3} gives a=3, then b=2.
        const auto [at, fresh] = place.try_emplace(it.key(), members.size());
        if (fresh) {
            members.push_back({it.key(), JsonValue(it.value())});
        } else {
            members[at->second].value = JsonValue(it.value());
        }
    }
    return members;
}

// Counts by walking, for ranges whose own size is capped or that offer none, such as JsonMembers.
template <class Range>
std::size_t count_of(const Range& range) {
    std::size_t n = 0;
    for (auto it = range.begin(); it != range.end(); ++it)
        ++n;
    return n;
}

}  // namespace

JsonValue::JsonValue(const Json& value) noexcept : tree_(&value) {}

JsonValue::JsonValue(dom::element element) noexcept : parsed_(true), element_(element) {}

JsonKind JsonValue::tree_kind() const noexcept {
    switch (tree_->type()) {
        case Json::value_t::object:
            return JsonKind::object;
        case Json::value_t::array:
            return JsonKind::array;
        case Json::value_t::string:
            return JsonKind::string;
        case Json::value_t::boolean:
            return JsonKind::boolean;
        case Json::value_t::number_integer:
            return JsonKind::integer;
        // An unsigned number that fits std::int64_t is reported as an integer, as a parsed one
        // would be: 5 is an integer, 9223372036854775808 is not.
        case Json::value_t::number_unsigned:
            return tree_->get<std::uint64_t>() >
                           static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                       ? JsonKind::unsigned_integer
                       : JsonKind::integer;
        case Json::value_t::number_float:
            return JsonKind::floating;
        case Json::value_t::null:
        case Json::value_t::binary:
        case Json::value_t::discarded:
            return JsonKind::null;
    }
    return JsonKind::null;
}

bool JsonValue::boolean() const noexcept {
    // value_unsafe() skips simdjson's error check, so the caller must have made sure of the kind
    // first. The same holds for the other accessors here.
    return parsed_ ? element_.get_bool().value_unsafe() : tree_->get<bool>();
}

std::int64_t JsonValue::integer() const noexcept {
    if (parsed_) return element_.get_int64().value_unsafe();
    // tree_kind() also calls small unsigned numbers integers, so both storage types arrive here.
    // The cast loses nothing, since such a value is at most INT64_MAX.
    return tree_->is_number_unsigned() ? static_cast<std::int64_t>(tree_->get<std::uint64_t>())
                                       : tree_->get<std::int64_t>();
}

std::uint64_t JsonValue::unsigned_integer() const noexcept {
    return parsed_ ? element_.get_uint64().value_unsafe() : tree_->get<std::uint64_t>();
}

std::size_t JsonValue::size() const {
    if (!parsed_) return tree_->is_array() || tree_->is_object() ? tree_->size() : 0;
    if (is_array()) {
        const dom::array items = element_.get_array().value_unsafe();
        const std::size_t n = items.size();
        // A count below the cap is exact; at the cap the array may hold more, so it is walked.
        return n < kSaturatedCount ? n : count_of(items);
    }
    if (is_object()) {
        const dom::object object = element_.get_object().value_unsafe();
        // Fewer than two members cannot repeat a key, so the stored count is right. Otherwise
        // members() settles repeats first: {"a":1,"a":2} has size 1.
        return object.size() < 2 ? object.size() : count_of(members());
    }
    return 0;
}

bool JsonValue::empty() const noexcept {
    if (!parsed_) return !(tree_->is_array() || tree_->is_object()) || tree_->empty();
    // The stored count is enough here: neither the cap nor a repeated key can turn a non-empty
    // container into a zero count.
    if (is_array()) return element_.get_array().value_unsafe().size() == 0;
    if (is_object()) return element_.get_object().value_unsafe().size() == 0;
    return true;
}

std::optional<JsonValue> JsonValue::find(std::string_view key) const noexcept {
    if (parsed_) {
        if (element_.type() != dom::element_type::OBJECT) return std::nullopt;
        const dom::object object = element_.get_object().value_unsafe();
        std::optional<JsonValue> found;
        for (auto it = object.begin(); it != object.end(); ++it) {
            // No early exit on a match: a later member with the same key must replace the earlier
            // one.
            if (it.key_equals(key)) found = JsonValue(it.value());
        }
        return found;
    }
    if (!tree_->is_object()) return std::nullopt;
    const auto it = tree_->find(key);
    if (it == tree_->end()) return std::nullopt;
    return JsonValue(*it);
}

JsonElements JsonValue::elements() const noexcept {
    JsonElements range;
    if (!is_array()) return range;
    // Both ends need the flag, since it decides which of the two inner iterators is read, advanced
    // and compared. For a value that is no array, the default ends compare equal and the loop runs
    // zero times.
    range.begin_.parsed_ = range.end_.parsed_ = parsed_;
    if (parsed_) {
        const dom::array items = element_.get_array().value_unsafe();
        range.begin_.element_ = items.begin();
        range.end_.element_ = items.end();
    } else {
        const auto& items = tree_->get_ref<const Json::array_t&>();
        range.begin_.tree_ = items.begin();
        range.end_.tree_ = items.end();
    }
    return range;
}

bool JsonValue::has_repeated_key() const {
    if (!is_object()) return false;
    if (parsed_) return names_a_key_twice(element_.get_object().value_unsafe());
    return false;  // an ordered_json object holds each key once
}

JsonMembers JsonValue::members() const {
    if (!is_object()) return JsonMembers(std::nullopt);
    JsonMembers range(*this);
    if (parsed_) {
        const dom::object object = element_.get_object().value_unsafe();
        // Only an object with a repeated key pays for a list of its own. Its iterators point into
        // `members_`, so the range must outlive them; otherwise begin() and end() walk the source
        // directly.
        if (names_a_key_twice(object)) {
            range.resolved_ = true;
            range.members_ = resolve(object);
        }
    }
    return range;
}

// Recurses once per level of nesting and copies keys and strings, so the result does not depend on
// the document or tree it was read from.
Json to_ordered_json(const JsonValue& value) {
    switch (value.kind()) {
        case JsonKind::null:
            return nullptr;
        case JsonKind::boolean:
            return value.boolean();
        case JsonKind::integer: {
            const std::int64_t n = value.integer();
            return n >= 0 ? Json(static_cast<std::uint64_t>(n)) : Json(n);
        }
        case JsonKind::unsigned_integer:
            return value.unsigned_integer();
        case JsonKind::floating:
            return value.number();
        case JsonKind::string:
            return std::string(value.string());
        case JsonKind::array: {
            Json items = Json::array();
            auto& list = items.get_ref<Json::array_t&>();
            for (const JsonValue item : value.elements())
                list.push_back(to_ordered_json(item));
            return items;
        }
        case JsonKind::object: {
            // Each key comes once, so each is appended without a search.
            Json object = Json::object();
            auto& members = object.get_ref<Json::object_t&>();
            // Appending directly is right only because members() has already merged repeats;
            // members_as_written() here could put the same key into the tree twice.
            for (const auto& [key, member] : value.members())
                members.emplace_back(std::string(key), to_ordered_json(member));
            return object;
        }
    }
    return nullptr;
}

}  // namespace tralvo::utils

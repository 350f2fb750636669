#pragma once

// A read-only view of one JSON value, the one way the program reads JSON:
// either a value of a document that read_json() parsed, or a value built in
// memory as nlohmann::ordered_json. Both read alike. Object members come in
// document order, and a key given twice counts once, at its first place,
// with its later value. Views are cheap to copy and stay valid as long as
// what they view does.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace tralvo::utils {

enum class JsonKind {
    null,
    boolean,
    integer,           // fits std::int64_t
    unsigned_integer,  // above INT64_MAX, up to UINT64_MAX
    floating,          // a double: written with a fraction or an exponent, or a
                       // whole number beyond 64 bits
    string,
    array,
    object,
};

class JsonValue;
class JsonMembers;
class JsonElements;

class JsonValue {
  public:
    // A view of a value built in memory. Implicit, so that every function
    // that reads a JsonValue also takes an ordered_json.
    JsonValue(const nlohmann::ordered_json& value) noexcept;  // NOLINT(google-explicit-constructor)
    // A view of a parsed value; read_json() gives these.
    explicit JsonValue(simdjson::dom::element element) noexcept;

    JsonKind kind() const noexcept;
    bool is_boolean() const noexcept { return kind() == JsonKind::boolean; }
    bool is_string() const noexcept { return kind() == JsonKind::string; }
    bool is_array() const noexcept { return kind() == JsonKind::array; }
    bool is_object() const noexcept { return kind() == JsonKind::object; }
    // Any number; not a bool.
    bool is_number() const noexcept;

    // The value of each kind; only for a value of that kind.
    bool boolean() const noexcept;
    std::int64_t integer() const noexcept;
    std::uint64_t unsigned_integer() const noexcept;
    std::string_view string() const noexcept;
    // Any number as a double.
    double number() const noexcept;

    // The items of an array, or the members of an object (each key once);
    // 0 for anything else.
    std::size_t size() const;
    // No items, no members, or neither an array nor an object.
    bool empty() const noexcept;

    // The member of an object under `key` (the later one of a key given
    // twice); nothing for a missing key and for any value that is no object.
    std::optional<JsonValue> find(std::string_view key) const noexcept;
    // find() for each of `keys` at once, in one pass over the members:
    // `found[i]` receives the member under `keys[i]`, or nothing.
    template <std::size_t N>
    void find_each(const std::array<std::string_view, N>& keys,
                   std::array<std::optional<JsonValue>, N>& found) const noexcept;

    // The items of an array; none for anything else.
    JsonElements elements() const noexcept;
    // The members of an object in document order, each key once at its
    // first place with its later value; none for anything else. Telling
    // whether a key is given twice takes a hash per member for a large
    // object, never a comparison of every pair.
    JsonMembers members() const;
    // The members of an object exactly as the text has them, a key given
    // twice twice; none for anything else. For a reading that takes the
    // later of equal keys anyway, in one pass.
    JsonMembers members_as_written() const noexcept;
    // How many members an object has as written (a key given twice counted
    // twice; beyond 16,777,215 that many), as room to make for them; 0 for
    // anything else.
    std::size_t size_as_written() const noexcept;
    // Whether a parsed object names a key twice; false for anything else (a
    // value built in memory is read with the members it holds).
    bool has_repeated_key() const;

    // The parsed element viewed, for a reader that walks a large document
    // faster than through views; nothing for a value built in memory.
    std::optional<simdjson::dom::element> parsed_element() const noexcept {
        return parsed_ ? std::optional<simdjson::dom::element>(element_) : std::nullopt;
    }

  private:
    friend class JsonMembers;
    friend class JsonElements;

    JsonKind tree_kind() const noexcept;

    bool parsed_ = false;
    simdjson::dom::element element_{};
    const nlohmann::ordered_json* tree_ = nullptr;
};

struct JsonMember {
    std::string_view key;
    JsonValue value;
};

// The items of an array, as a range of JsonValue.
class JsonElements {
  public:
    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = JsonValue;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = JsonValue;

        iterator() = default;
        JsonValue operator*() const noexcept;
        iterator& operator++() noexcept;
        bool operator==(const iterator& other) const noexcept;

      private:
        friend class JsonValue;
        bool parsed_ = false;
        simdjson::dom::array::iterator element_{};
        nlohmann::ordered_json::array_t::const_iterator tree_{};
    };

    iterator begin() const noexcept { return begin_; }
    iterator end() const noexcept { return end_; }

  private:
    friend class JsonValue;
    iterator begin_;
    iterator end_;
};

// The members of an object, as a range of JsonMember.
class JsonMembers {
  public:
    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = JsonMember;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = JsonMember;

        iterator() = default;
        JsonMember operator*() const noexcept;
        iterator& operator++() noexcept;
        bool operator==(const iterator& other) const noexcept;

      private:
        friend class JsonMembers;
        enum class Source : unsigned char { parsed, resolved, tree };
        Source source_ = Source::resolved;
        simdjson::dom::object::iterator element_{};
        const JsonMember* resolved_ = nullptr;
        nlohmann::ordered_json::object_t::const_iterator tree_{};
    };

    iterator begin() const noexcept;
    iterator end() const noexcept;

  private:
    friend class JsonValue;
    explicit JsonMembers(std::optional<JsonValue> object) : object_(object) {}

    std::optional<JsonValue> object_;  // none for a value that is no object
    // For a parsed object with a key given twice: its members worked out.
    bool resolved_ = false;
    std::vector<JsonMember> members_;
};

// --- The accessors that a large document is read through, inline. ---------

inline JsonKind JsonValue::kind() const noexcept {
    if (!parsed_) return tree_kind();
    switch (element_.type()) {
        case simdjson::dom::element_type::ARRAY:
            return JsonKind::array;
        case simdjson::dom::element_type::OBJECT:
            return JsonKind::object;
        case simdjson::dom::element_type::INT64:
            return JsonKind::integer;
        case simdjson::dom::element_type::UINT64:
            return JsonKind::unsigned_integer;
        case simdjson::dom::element_type::DOUBLE:
            return JsonKind::floating;
        case simdjson::dom::element_type::STRING:
            return JsonKind::string;
        case simdjson::dom::element_type::BOOL:
            return JsonKind::boolean;
        case simdjson::dom::element_type::NULL_VALUE:
            return JsonKind::null;
    }
    return JsonKind::null;
}

inline bool JsonValue::is_number() const noexcept {
    const JsonKind k = kind();
    return k == JsonKind::integer || k == JsonKind::unsigned_integer || k == JsonKind::floating;
}

inline double JsonValue::number() const noexcept {
    // simdjson gives an integer element as a double too.
    return parsed_ ? element_.get_double().value_unsafe() : tree_->get<double>();
}

inline std::string_view JsonValue::string() const noexcept {
    return parsed_ ? element_.get_string().value_unsafe()
                   : std::string_view(tree_->get_ref<const nlohmann::ordered_json::string_t&>());
}

inline JsonMember JsonMembers::iterator::operator*() const noexcept {
    switch (source_) {
        case Source::parsed:
            return {element_.key(), JsonValue(element_.value())};
        case Source::resolved:
            return *resolved_;
        case Source::tree:
            return {tree_->first, JsonValue(tree_->second)};
    }
    return *resolved_;
}

inline JsonMembers::iterator& JsonMembers::iterator::operator++() noexcept {
    switch (source_) {
        case Source::parsed:
            ++element_;
            break;
        case Source::resolved:
            ++resolved_;
            break;
        case Source::tree:
            ++tree_;
            break;
    }
    return *this;
}

inline bool JsonMembers::iterator::operator==(const iterator& other) const noexcept {
    switch (source_) {
        case Source::parsed:
            return element_ == other.element_;
        case Source::resolved:
            return resolved_ == other.resolved_;
        case Source::tree:
            return tree_ == other.tree_;
    }
    return false;
}

inline JsonValue JsonElements::iterator::operator*() const noexcept {
    return parsed_ ? JsonValue(*element_) : JsonValue(*tree_);
}

inline JsonElements::iterator& JsonElements::iterator::operator++() noexcept {
    if (parsed_) {
        ++element_;
    } else {
        ++tree_;
    }
    return *this;
}

inline bool JsonElements::iterator::operator==(const iterator& other) const noexcept {
    return parsed_ ? element_ == other.element_ : tree_ == other.tree_;
}

inline std::size_t JsonValue::size_as_written() const noexcept {
    if (!is_object()) return 0;
    return parsed_ ? element_.get_object().value_unsafe().size() : tree_->size();
}

inline JsonMembers JsonValue::members_as_written() const noexcept {
    return JsonMembers(is_object() ? std::optional<JsonValue>(*this) : std::nullopt);
}

inline JsonMembers::iterator JsonMembers::begin() const noexcept {
    iterator it;
    if (!object_) return it;
    if (resolved_) {
        it.resolved_ = members_.data();
    } else if (object_->parsed_) {
        it.source_ = iterator::Source::parsed;
        it.element_ = object_->element_.get_object().value_unsafe().begin();
    } else {
        it.source_ = iterator::Source::tree;
        it.tree_ = object_->tree_->get_ref<const nlohmann::ordered_json::object_t&>().begin();
    }
    return it;
}

inline JsonMembers::iterator JsonMembers::end() const noexcept {
    iterator it;
    if (!object_) return it;
    if (resolved_) {
        it.resolved_ = members_.data() + members_.size();
    } else if (object_->parsed_) {
        it.source_ = iterator::Source::parsed;
        it.element_ = object_->element_.get_object().value_unsafe().end();
    } else {
        it.source_ = iterator::Source::tree;
        it.tree_ = object_->tree_->get_ref<const nlohmann::ordered_json::object_t&>().end();
    }
    return it;
}

namespace json_detail {

// Whether `key` is `wanted`: member names are short, and compared byte by
// byte without a call.
inline bool same_key(std::string_view key, std::string_view wanted) noexcept {
    if (key.size() != wanted.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] != wanted[i]) return false;
    }
    return true;
}

}  // namespace json_detail

template <std::size_t N>
void JsonValue::find_each(const std::array<std::string_view, N>& keys,
                          std::array<std::optional<JsonValue>, N>& found) const noexcept {
    found.fill(std::nullopt);
    if (parsed_) {
        if (element_.type() != simdjson::dom::element_type::OBJECT) return;
        // Where each key stands, and the views made once at the end.
        std::array<simdjson::dom::object::iterator, N> at{};
        std::array<bool, N> seen{};
        const simdjson::dom::object object = element_.get_object().value_unsafe();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string_view key = it.key();
            for (std::size_t i = 0; i < N; ++i) {
                if (json_detail::same_key(key, keys[i])) {
                    at[i] = it;
                    seen[i] = true;
                    break;
                }
            }
        }
        for (std::size_t i = 0; i < N; ++i) {
            if (seen[i]) found[i] = JsonValue(at[i].value());
        }
        return;
    }
    if (!tree_->is_object()) return;
    for (std::size_t i = 0; i < N; ++i) {
        const auto it = tree_->find(keys[i]);
        if (it != tree_->end()) found[i] = JsonValue(*it);
    }
}

// The value as an ordered_json, members resolved as members() gives them.
// Non-negative integers become unsigned numbers, as nlohmann's own parser
// makes them.
nlohmann::ordered_json to_ordered_json(const JsonValue& value);

}  // namespace tralvo::utils

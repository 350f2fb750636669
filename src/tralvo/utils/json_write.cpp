#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "tralvo/text/number_format.hpp"
#include "tralvo/text/utf8.hpp"
#include "tralvo/utils/byte_words.hpp"
#include "tralvo/utils/json_number_form.hpp"
#include "tralvo/utils/json_text.hpp"

namespace tralvo::utils {
namespace {

// The bytes that stand for themselves in a written string whatever the
// form: printable ASCII but for the quotation mark and the backslash.
constexpr std::array<bool, 256> kPlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int byte = 0x20; byte < 0x7F; ++byte)
        plain[static_cast<std::size_t>(byte)] = byte != '"' && byte != '\\';
    return plain;
}();

// The high bit of each byte of `word` that is not one of kPlainBytes, exact
// for the lowest byte marked.
std::uint64_t unplain_bytes(std::uint64_t word) noexcept {
    using namespace byte_words;
    return high(word) | high(word + kOnes) | below(word, 0x20) | equal(word, '"') |
           equal(word, '\\');
}

// How many bytes of `s` from `pos` on stand for themselves: eight at a time
// while eight are left, then one by one.
std::size_t plain_run(std::string_view s, std::size_t pos) noexcept {
    const std::size_t start = pos;
    while (s.size() - pos >= 8) {
        const std::uint64_t unplain = unplain_bytes(byte_words::load(s.data() + pos, 8));
        if (unplain != 0) {
            return pos - start + static_cast<std::size_t>(std::countr_zero(unplain)) / 8;
        }
        pos += 8;
    }
    while (pos < s.size() && kPlainBytes[static_cast<unsigned char>(s[pos])])
        ++pos;
    return pos - start;
}

// A line break and the indentation of the deepest level written in one piece;
// deeper levels take several.
constexpr std::size_t kIndentLevels = 64;
constexpr std::array<char, 2 + 2 * kIndentLevels> kLineBreak = [] {
    std::array<char, 2 + 2 * kIndentLevels> text{};
    text.fill(' ');
    text[0] = '\r';
    text[1] = '\n';
    return text;
}();

// U+FFFD, which stands for each ill-formed part of a string.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

void write_value(JsonTextWriter& w, const JsonValue& v);
void write_any(JsonTextWriter& w, const JsonValue& v);

// A parsed element, walked straight through the parser's own types: a large
// document is written mostly from these. An object that names a key twice
// goes the way of every other value.
void write_element(JsonTextWriter& w, simdjson::dom::element e) {
    namespace dom = simdjson::dom;
    switch (e.type()) {
        case dom::element_type::OBJECT: {
            const JsonValue object(e);
            if (object.has_repeated_key()) {
                write_value(w, object);
                return;
            }
            const dom::object members = e.get_object().value_unsafe();
            w.begin_object();
            for (const dom::key_value_pair member : members) {
                w.key(member.key);
                write_element(w, member.value);
            }
            w.end_object();
            return;
        }
        case dom::element_type::ARRAY: {
            const dom::array items = e.get_array().value_unsafe();
            w.begin_array();
            for (const dom::element item : items)
                write_element(w, item);
            w.end_array();
            return;
        }
        case dom::element_type::STRING:
            w.string(e.get_string().value_unsafe());
            return;
        case dom::element_type::INT64:
            w.integer(e.get_int64().value_unsafe());
            return;
        case dom::element_type::UINT64:
            w.unsigned_integer(e.get_uint64().value_unsafe());
            return;
        case dom::element_type::DOUBLE:
            w.number(e.get_double().value_unsafe());
            return;
        case dom::element_type::BOOL:
            w.boolean(e.get_bool().value_unsafe());
            return;
        case dom::element_type::NULL_VALUE:
            w.null();
            return;
    }
}

// The text of any value through `w`.
void write_any(JsonTextWriter& w, const JsonValue& v) {
    if (const auto element = v.parsed_element()) {
        write_element(w, *element);
    } else {
        write_value(w, v);
    }
}

// The text of `v` through `w`, members of an object as members() gives them
// (each key once).
void write_value(JsonTextWriter& w, const JsonValue& v) {
    switch (v.kind()) {
        case JsonKind::object:
            w.begin_object();
            for (const auto& [key, member] : v.members()) {
                w.key(key);
                write_any(w, member);
            }
            w.end_object();
            break;
        case JsonKind::array:
            w.begin_array();
            for (const JsonValue item : v.elements())
                write_any(w, item);
            w.end_array();
            break;
        case JsonKind::string:
            w.string(v.string());
            break;
        case JsonKind::boolean:
            w.boolean(v.boolean());
            break;
        case JsonKind::integer:
            w.integer(v.integer());
            break;
        case JsonKind::unsigned_integer:
            w.unsigned_integer(v.unsigned_integer());
            break;
        case JsonKind::floating:
            w.number(v.number());
            break;
        case JsonKind::null:
            w.null();
            break;
    }
}

}  // namespace

std::size_t json_float_form(double d, char* out) {
    // The shortest round-trip text, in fixed notation when that is not
    // longer. Below 1e16 such a text is the shortest form in fixed notation,
    // which is py_repr's form there but for its ".0"; every other value takes
    // py_repr's own way.
    std::size_t size =
        static_cast<std::size_t>(std::to_chars(out, out + kJsonFloatRoom - 2, d).ptr - out);
    const std::string_view shortest(out, size);
    if (std::fabs(d) < 1e16 && shortest.find('e') == std::string_view::npos) {
        if (shortest.find('.') == std::string_view::npos) {
            out[size++] = '.';
            out[size++] = '0';
        }
        return size;
    }
    const std::string repr = text::py_repr(d);
    std::memcpy(out, repr.data(), repr.size());
    return repr.size();
}

JsonTextWriter::JsonTextWriter(std::string& out, JsonStyle style, int level)
    : JsonTextWriter(out, style == JsonStyle::pretty, style == JsonStyle::compact_ascii, level) {}

JsonTextWriter::JsonTextWriter(std::string& out, bool indent, bool ascii_only, int level)
    : out_(out), indent_(indent), ascii_only_(ascii_only), level_(level) {}

// Writes are mostly a few bytes each, copied here without a call.
inline void copy_bytes(char* to, const char* from, std::size_t size) {
    if (size >= 8 && size <= 16) {
        // Two eight-byte copies that may overlap.
        std::memcpy(to, from, 8);
        std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4 && size < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + size - 4, from + size - 4, 4);
    } else if (size < 4) {
        for (std::size_t i = 0; i < size; ++i)
            to[i] = from[i];
    } else {
        std::memcpy(to, from, size);
    }
}

inline void JsonTextWriter::put(char c) {
    if (pending_ == buffer_.size()) flush();
    buffer_[pending_++] = c;
}

inline void JsonTextWriter::put(const char* text, std::size_t size) {
    if (size <= buffer_.size() - pending_) {
        copy_bytes(buffer_.data() + pending_, text, size);
        pending_ += size;
        return;
    }
    flush();
    if (size > buffer_.size()) {
        out_.append(text, size);
        return;
    }
    std::memcpy(buffer_.data(), text, size);
    pending_ = size;
}

void JsonTextWriter::flush() {
    out_.append(buffer_.data(), pending_);
    pending_ = 0;
}

void JsonTextWriter::begin_object() {
    item();
    put('{');
    ++level_;
    ++open_;
    first_ = true;
}

void JsonTextWriter::end_object() {
    close('}');
}

void JsonTextWriter::begin_array() {
    item();
    put('[');
    ++level_;
    ++open_;
    first_ = true;
}

void JsonTextWriter::end_array() {
    close(']');
}

void JsonTextWriter::key(std::string_view name) {
    separator();
    quoted(name);
    put(": ", 2);
    after_key_ = true;
}

void JsonTextWriter::string(std::string_view s) {
    item();
    quoted(s);
    done();
}

template <class Integer>
void JsonTextWriter::decimal(Integer n) {
    item();
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    put(digits, static_cast<std::size_t>(end - digits));
    done();
}

void JsonTextWriter::integer(std::int64_t n) {
    decimal(n);
}

void JsonTextWriter::unsigned_integer(std::uint64_t n) {
    decimal(n);
}

void JsonTextWriter::number(double d) {
    item();
    const auto bits = std::bit_cast<std::uint64_t>(d);
    // Two places per value, so that two values met in turn that share them
    // do not push each other out: a new value takes the first place, and
    // the one there moves to the second.
    RecentNumber* const place = &recent_[((bits * 0x9E3779B97F4A7C15u) >> 57) * 2];
    const auto holds = [bits](const RecentNumber& r) { return r.size != 0 && r.bits == bits; };
    const RecentNumber* known = holds(place[0]) ? &place[0] : holds(place[1]) ? &place[1] : nullptr;
    if (known == nullptr) {
        place[1] = place[0];
        RecentNumber& fresh = place[0];
        fresh.bits = bits;
        std::size_t size = 0;
        if (std::isnan(d)) {
            size = 3;
            std::memcpy(fresh.text, "NaN", size);
        } else if (std::isinf(d)) {
            const std::string_view text = d > 0 ? "Infinity" : "-Infinity";
            size = text.size();
            std::memcpy(fresh.text, text.data(), size);
        } else {
            size = json_float_form(d, fresh.text);
        }
        fresh.size = static_cast<std::uint8_t>(size);
        known = &fresh;
    }
    put(known->text, known->size);
    done();
}

void JsonTextWriter::boolean(bool b) {
    item();
    if (b) {
        put("true", 4);
    } else {
        put("false", 5);
    }
    done();
}

void JsonTextWriter::null() {
    item();
    put("null", 4);
    done();
}

void JsonTextWriter::item() {
    if (after_key_) {
        after_key_ = false;
    } else if (open_ > 0) {
        separator();
    }
}

void JsonTextWriter::separator() {
    if (indent_) {
        if (!first_) put(',');
        newline();
    } else if (!first_) {
        put(", ", 2);
    }
    first_ = false;
}

void JsonTextWriter::newline() {
    auto spaces = static_cast<std::size_t>(level_) * 2;
    // Shallow lines, the most, in one copy of a fixed size.
    constexpr std::size_t kShort = 32;
    if (spaces + 2 <= kShort && buffer_.size() - pending_ >= kShort) {
        std::memcpy(buffer_.data() + pending_, kLineBreak.data(), kShort);
        pending_ += spaces + 2;
        return;
    }
    const std::size_t once = std::min(spaces, kLineBreak.size() - 2);
    put(kLineBreak.data(), 2 + once);
    for (spaces -= once; spaces > 0;) {
        const std::size_t more = std::min(spaces, kLineBreak.size() - 2);
        put(kLineBreak.data() + 2, more);
        spaces -= more;
    }
}

void JsonTextWriter::close(char bracket) {
    --level_;
    --open_;
    // An empty container closes on its own line: "{}" and "[]".
    if (indent_ && !first_) newline();
    put(bracket);
    first_ = false;
    done();
}

void JsonTextWriter::done() {
    if (open_ == 0) flush();
}

void JsonTextWriter::quoted(std::string_view s) {
    put('"');
    std::size_t pos = 0;
    while (pos < s.size()) {
        // Runs that need no escape are copied whole.
        const std::size_t plain = plain_run(s, pos);
        put(s.data() + pos, plain);
        pos += plain;
        if (pos == s.size()) break;
        const auto byte = static_cast<unsigned char>(s[pos]);
        if (byte < 0x80) {
            escape(static_cast<char>(byte));
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        bool valid = true;
        const char32_t cp = text::next_code_point(s, pos, valid);
        if (ascii_only_) {
            if (cp > 0xFFFF) {
                const char32_t v = cp - 0x10000;
                unicode_escape(0xD800 + (v >> 10));
                unicode_escape(0xDC00 + (v & 0x3FF));
            } else {
                unicode_escape(cp);
            }
        } else if (valid) {
            put(s.data() + start, pos - start);
        } else {
            put(kReplacement.data(), kReplacement.size());
        }
    }
    put('"');
}

void JsonTextWriter::escape(char c) {
    // The characters written as a backslash and a letter, and their letters.
    constexpr std::string_view kShortEscaped = "\"\\\b\f\n\r\t";
    constexpr std::string_view kLetters = "\"\\bfnrt";
    if (const std::size_t at = kShortEscaped.find(c); at != std::string_view::npos) {
        const char escaped[] = {'\\', kLetters[at]};
        put(escaped, sizeof escaped);
        return;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || (byte == 0x7F && ascii_only_)) {
        unicode_escape(byte);
    } else {
        put(c);
    }
}

void JsonTextWriter::unicode_escape(char32_t unit) {
    constexpr std::string_view kHex = "0123456789abcdef";
    const char escaped[] = {'\\',
                            'u',
                            kHex[(unit >> 12) & 0xF],
                            kHex[(unit >> 8) & 0xF],
                            kHex[(unit >> 4) & 0xF],
                            kHex[unit & 0xF]};
    put(escaped, sizeof escaped);
}

void append_json(std::string& out, const JsonValue& value, JsonStyle style, int level) {
    JsonTextWriter w(out, style, level);
    write_any(w, value);
}

std::string write_json(const JsonValue& value, JsonStyle style) {
    std::string out;
    append_json(out, value, style);
    return out;
}

std::string py_str(const JsonValue& value) {
    switch (value.kind()) {
        case JsonKind::string:
            return std::string(value.string());
        case JsonKind::null:
            return "None";
        case JsonKind::boolean:
            return value.boolean() ? "True" : "False";
        case JsonKind::floating:
            return text::py_repr(value.number());
        default: {
            std::string out;
            JsonTextWriter w(out, /*indent=*/false, /*ascii_only=*/false, 0);
            write_any(w, value);
            return out;
        }
    }
}

bool is_empty_value(const JsonValue& value) noexcept {
    switch (value.kind()) {
        case JsonKind::null:
            return true;
        case JsonKind::boolean:
            return !value.boolean();
        case JsonKind::integer:
            return value.integer() == 0;
        case JsonKind::unsigned_integer:
            return false;
        case JsonKind::floating:
            return value.number() == 0.0;
        case JsonKind::string:
            return value.string().empty();
        case JsonKind::array:
        case JsonKind::object:
            return value.empty();
    }
    return false;
}

}  // namespace tralvo::utils

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "tralvo/text/number_format.hpp"
#include "tralvo/text/utf8.hpp"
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

// The three text forms: the two of JsonStyle and the one-line form with
// non-ASCII characters kept, which py_str() shows for arrays and objects.
struct Layout {
    bool indent;
    bool ascii_only;
};

class Writer {
  public:
    // Writes at the end of `out`.
    Writer(Layout layout, std::string& out) : layout_(layout), out_(out) {}

    // The text of `v`, which stands at nesting `level`.
    void value(const JsonValue& v, int level) {
        switch (v.kind()) {
            case JsonKind::object:
                object(v, level);
                break;
            case JsonKind::array:
                array(v, level);
                break;
            case JsonKind::string:
                string(v.string());
                break;
            case JsonKind::boolean:
                out_ += v.boolean() ? "true" : "false";
                break;
            case JsonKind::integer:
                decimal(v.integer());
                break;
            case JsonKind::unsigned_integer:
                decimal(v.unsigned_integer());
                break;
            case JsonKind::floating:
                number(v.number());
                break;
            case JsonKind::null:
                out_ += "null";
                break;
        }
    }

    void string(std::string_view s) {
        out_ += '"';
        std::size_t pos = 0;
        while (pos < s.size()) {
            // Runs that need no escape are copied whole.
            std::size_t plain = pos;
            while (plain < s.size() && kPlainBytes[static_cast<unsigned char>(s[plain])])
                ++plain;
            out_.append(s.data() + pos, plain - pos);
            pos = plain;
            if (pos == s.size()) break;
            const auto byte = static_cast<unsigned char>(s[pos]);
            if (byte < 0x80) {
                ascii(static_cast<char>(byte));
                ++pos;
                continue;
            }
            const std::size_t start = pos;
            bool valid = true;
            const char32_t cp = text::next_code_point(s, pos, valid);
            if (layout_.ascii_only) {
                escape_code_point(cp);
            } else if (valid) {
                out_.append(s.substr(start, pos - start));
            } else {
                text::append_utf8(out_, text::kReplacementChar);
            }
        }
        out_ += '"';
    }

  private:
    void object(const JsonValue& v, int level) {
        if (v.empty()) {
            out_ += "{}";
            return;
        }
        out_ += '{';
        bool first = true;
        for (const auto& [key, member] : v.members()) {
            separator(first, level + 1);
            string(key);
            out_.append(": ", 2);
            value(member, level + 1);
        }
        close(level, '}');
    }

    void array(const JsonValue& v, int level) {
        if (v.empty()) {
            out_ += "[]";
            return;
        }
        out_ += '[';
        bool first = true;
        for (const JsonValue item : v.elements()) {
            separator(first, level + 1);
            value(item, level + 1);
        }
        close(level, ']');
    }

    void separator(bool& first, int level) {
        if (layout_.indent) {
            if (!first) out_ += ',';
            newline(level);
        } else if (!first) {
            out_.append(", ", 2);
        }
        first = false;
    }

    void close(int level, char bracket) {
        if (layout_.indent) newline(level);
        out_ += bracket;
    }

    void newline(int level) {
        out_.append("\r\n", 2);
        out_.append(static_cast<std::size_t>(level) * 2, ' ');
    }

    template <class Integer>
    void decimal(Integer n) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        out_.append(digits, end);
    }

    void number(double d) {
        if (std::isnan(d)) {
            out_ += "NaN";
            return;
        }
        if (std::isinf(d)) {
            out_ += d > 0 ? "Infinity" : "-Infinity";
            return;
        }
        // Files repeat few distinct values (ratings on a scale, weights in
        // steps), so the text of each value met lately is kept.
        const auto bits = std::bit_cast<std::uint64_t>(d);
        RecentNumber& recent = recent_[(bits * 0x9E3779B97F4A7C15u) >> 58];
        if (!recent.text.empty() && recent.bits == bits) {
            out_ += recent.text;
            return;
        }
        recent.bits = bits;
        recent.text.clear();
        // The shortest round-trip text, in fixed notation when that is not
        // longer. Below 1e16 such a text is the shortest form in fixed
        // notation, which is py_repr's form there but for its ".0"; every
        // other value takes py_repr's own way.
        char digits[32];
        const char* end = std::to_chars(digits, digits + sizeof digits, d).ptr;
        bool exponent = false;
        bool point = false;
        for (const char* c = digits; c != end; ++c) {
            exponent = exponent || *c == 'e';
            point = point || *c == '.';
        }
        if (std::fabs(d) < 1e16 && !exponent) {
            recent.text.append(digits, static_cast<std::size_t>(end - digits));
            if (!point) recent.text += ".0";
        } else {
            recent.text = text::py_repr(d);
        }
        out_ += recent.text;
    }

    void ascii(char c) {
        switch (c) {
            case '"':
                out_ += "\\\"";
                return;
            case '\\':
                out_ += "\\\\";
                return;
            case '\b':
                out_ += "\\b";
                return;
            case '\f':
                out_ += "\\f";
                return;
            case '\n':
                out_ += "\\n";
                return;
            case '\r':
                out_ += "\\r";
                return;
            case '\t':
                out_ += "\\t";
                return;
            default:
                break;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || (byte == 0x7F && layout_.ascii_only)) {
            unicode_escape(byte);
        } else {
            out_ += c;
        }
    }

    void escape_code_point(char32_t cp) {
        if (cp > 0xFFFF) {
            const char32_t v = cp - 0x10000;
            unicode_escape(0xD800 + (v >> 10));
            unicode_escape(0xDC00 + (v & 0x3FF));
        } else {
            unicode_escape(cp);
        }
    }

    void unicode_escape(char32_t unit) {
        fmt::format_to(std::back_inserter(out_), "\\u{:04x}", static_cast<std::uint32_t>(unit));
    }

    struct RecentNumber {
        std::uint64_t bits = 0;  // of the double
        std::string text;        // empty: no value yet
    };

    Layout layout_;
    std::string& out_;
    std::array<RecentNumber, 64> recent_{};
};

Layout layout_of(JsonStyle style) {
    return style == JsonStyle::pretty ? Layout{.indent = true, .ascii_only = false}
                                      : Layout{.indent = false, .ascii_only = true};
}

}  // namespace

void append_json(std::string& out, const JsonValue& value, JsonStyle style, int level) {
    Writer(layout_of(style), out).value(value, level);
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
            Writer({.indent = false, .ascii_only = false}, out).value(value, 0);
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

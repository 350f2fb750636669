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

using Json = nlohmann::ordered_json;

// The three text forms: the two of JsonStyle and the one-line form with
// non-ASCII characters kept, which py_str() shows for arrays and objects.
struct Layout {
    bool indent;
    bool ascii_only;
};

class Writer {
  public:
    explicit Writer(Layout layout) : layout_(layout) {}

    std::string take() { return std::move(out_); }

    void value(const Json& v, int level) {
        switch (v.type()) {
            case Json::value_t::object:
                object(v, level);
                break;
            case Json::value_t::array:
                array(v, level);
                break;
            case Json::value_t::string:
                string(v.get_ref<const Json::string_t&>());
                break;
            case Json::value_t::boolean:
                out_ += v.get<bool>() ? "true" : "false";
                break;
            case Json::value_t::number_integer:
                fmt::format_to(std::back_inserter(out_), "{}", v.get<std::int64_t>());
                break;
            case Json::value_t::number_unsigned:
                fmt::format_to(std::back_inserter(out_), "{}", v.get<std::uint64_t>());
                break;
            case Json::value_t::number_float:
                number(v.get<double>());
                break;
            case Json::value_t::null:
            case Json::value_t::binary:
            case Json::value_t::discarded:
                out_ += "null";
                break;
        }
    }

    void string(std::string_view s) {
        out_ += '"';
        std::size_t pos = 0;
        while (pos < s.size()) {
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
    void object(const Json& v, int level) {
        if (v.empty()) {
            out_ += "{}";
            return;
        }
        out_ += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            separator(first, level + 1);
            string(it.key());
            out_ += ": ";
            value(it.value(), level + 1);
        }
        close(level, '}');
    }

    void array(const Json& v, int level) {
        if (v.empty()) {
            out_ += "[]";
            return;
        }
        out_ += '[';
        bool first = true;
        for (const auto& item : v) {
            separator(first, level + 1);
            value(item, level + 1);
        }
        close(level, ']');
    }

    void separator(bool& first, int level) {
        if (!first) out_ += layout_.indent ? "," : ", ";
        first = false;
        if (layout_.indent) newline(level);
    }

    void close(int level, char bracket) {
        if (layout_.indent) newline(level);
        out_ += bracket;
    }

    void newline(int level) {
        out_ += "\r\n";
        out_.append(static_cast<std::size_t>(level) * 2, ' ');
    }

    void number(double d) {
        if (std::isnan(d)) {
            out_ += "NaN";
        } else if (std::isinf(d)) {
            out_ += d > 0 ? "Infinity" : "-Infinity";
        } else {
            out_ += text::py_repr(d);
        }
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

    Layout layout_;
    std::string out_;
};

std::string write(const Json& value, Layout layout) {
    Writer writer(layout);
    writer.value(value, 0);
    return writer.take();
}

}  // namespace

std::string write_json(const nlohmann::ordered_json& value, JsonStyle style) {
    switch (style) {
        case JsonStyle::pretty:
            return write(value, {.indent = true, .ascii_only = false});
        case JsonStyle::compact_ascii:
            return write(value, {.indent = false, .ascii_only = true});
    }
    return write(value, {.indent = false, .ascii_only = true});
}

std::string py_str(const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            return value.get<std::string>();
        case Json::value_t::null:
            return "None";
        case Json::value_t::boolean:
            return value.get<bool>() ? "True" : "False";
        case Json::value_t::number_float:
            return text::py_repr(value.get<double>());
        default:
            return write(value, {.indent = false, .ascii_only = false});
    }
}

bool is_empty_value(const nlohmann::ordered_json& value) noexcept {
    switch (value.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            return true;
        case Json::value_t::boolean:
            return !value.get<bool>();
        case Json::value_t::number_integer:
            return value.get<std::int64_t>() == 0;
        case Json::value_t::number_unsigned:
            return value.get<std::uint64_t>() == 0;
        case Json::value_t::number_float:
            return value.get<double>() == 0.0;
        case Json::value_t::string:
            return value.get_ref<const Json::string_t&>().empty();
        case Json::value_t::binary:
            return value.get_binary().empty();
        case Json::value_t::array:
        case Json::value_t::object:
            return value.empty();
    }
    return false;
}

}  // namespace tralvo::utils

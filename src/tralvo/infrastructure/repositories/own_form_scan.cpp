#include "tralvo/infrastructure/repositories/own_form_scan.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <system_error>
#include <utility>

#include "tralvo/text/number_format.hpp"
#include "tralvo/text/utf8.hpp"
#include "tralvo/utils/json_text.hpp"

namespace tralvo::infrastructure::repositories {
namespace {

// The "projects" array is nested one level; its records two.
constexpr int kRecordLevel = 2;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The bytes that stand for themselves inside a written string: ASCII from
// the blank up, but for the quotation mark and the backslash.
constexpr std::array<bool, 256> kPlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int byte = 0x20; byte < 0x80; ++byte)
        plain[static_cast<std::size_t>(byte)] = byte != '"' && byte != '\\';
    return plain;
}();

bool is_plain(char c) {
    return kPlainBytes[static_cast<unsigned char>(c)];
}

// Whether the decimal [-]whole.fraction (no exponent) is certainly the
// writer's form of its value. False means undecided, not refused. With at
// most 15 significant digits the decimal is the only one of its length or
// shorter that reads as its double, so it is the shortest form; the writer
// uses fixed notation from 1e-4 up to below 1e16.
bool is_short_fixed_form(std::string_view whole, std::string_view fraction) {
    if (whole == "0") {
        if (fraction == "0") return true;  // 0.0 and -0.0
        const std::size_t zeros = fraction.find_first_not_of('0');
        if (zeros == std::string_view::npos || zeros > 3 || fraction.back() == '0') return false;
        return fraction.size() - zeros <= 15;
    }
    if (whole.size() > 16) return false;
    if (fraction == "0") return whole.find_last_not_of('0') + 1 <= 15;
    return fraction.back() != '0' && whole.size() + fraction.size() <= 15;
}

// A JSON number as it stands: the whole text, and its parts without sign.
struct NumberToken {
    std::string_view text;
    std::string_view whole;
    std::string_view fraction;  // empty without a decimal point
    bool has_exponent;
};

// Whether a number is written exactly as the writer writes the value the
// reader makes of it. The reader keeps 64-bit integers as integers ("-0"
// becomes 0) and makes every other number a double.
bool is_own_number(const NumberToken& token) {
    const char* begin = token.text.data();
    const char* end = begin + token.text.size();
    if (token.fraction.empty() && !token.has_exponent) {
        if (token.text == "-0") return false;
        const auto fits = [&](auto n) {
            const auto [stop, error] = std::from_chars(begin, end, n);
            return stop == end && error == std::errc();
        };
        return token.text.front() == '-' ? fits(std::int64_t{0}) : fits(std::uint64_t{0});
    }
    if (!token.fraction.empty() && !token.has_exponent &&
        is_short_fixed_form(token.whole, token.fraction)) {
        return true;
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return stop == end && error == std::errc() && text::py_repr(value) == token.text;
}

class OwnFormScanner {
  public:
    explicit OwnFormScanner(std::string_view text)
        : text_(text), keys_(static_cast<std::size_t>(utils::kMaxJsonDepth) + 1) {}

    std::optional<std::vector<OwnFormRecord>> document() {
        if (!take(kOwnFormHead)) return std::nullopt;
        std::vector<OwnFormRecord> records;
        if (!take("[]")) {
            if (!take('[')) return std::nullopt;
            do {
                if (!line_break(kRecordLevel) || peek() != '{') return std::nullopt;
                const std::size_t start = pos_;
                std::string_view id;
                if (!object(kRecordLevel, &id)) return std::nullopt;
                records.push_back({text_.substr(start, pos_ - start), identity(id)});
            } while (take(','));
            if (!line_break(1) || !take(']')) return std::nullopt;
        }
        if (!line_break(0) || !take('}') || pos_ != text_.size()) return std::nullopt;
        return records;
    }

  private:
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    bool take(std::string_view expected) {
        if (text_.substr(pos_, expected.size()) != expected) return false;
        pos_ += expected.size();
        return true;
    }

    bool take(char expected) {
        if (peek() != expected) return false;
        ++pos_;
        return true;
    }

    // CR LF and the indentation of `level`.
    bool line_break(int level) {
        const std::size_t end = pos_ + 2 + static_cast<std::size_t>(level) * 2;
        if (end > text_.size() || text_[pos_] != '\r' || text_[pos_ + 1] != '\n') return false;
        for (std::size_t i = pos_ + 2; i < end; ++i) {
            if (text_[i] != ' ') return false;
        }
        pos_ = end;
        return true;
    }

    bool value(int level) {
        switch (peek()) {
            case '{':
                return object(level, nullptr);
            case '[':
                return array(level);
            case '"':
                return string(nullptr);
            case 't':
                return take("true");
            case 'f':
                return take("false");
            case 'n':
                return take("null");
            default:
                return number();
        }
    }

    // An object whose members sit at `level` + 1. When `id` is given, it
    // receives the text of the "id" member's value.
    bool object(int level, std::string_view* id) {
        ++pos_;  // the "{"
        if (level + 1 > utils::kMaxJsonDepth) return false;
        if (take('}')) return true;
        std::vector<std::string_view>& keys = keys_[static_cast<std::size_t>(level)];
        keys.clear();
        do {
            std::string_view key;
            if (!line_break(level + 1) || !string(&key) || !take(": ")) return false;
            const std::size_t start = pos_;
            if (!value(level + 1)) return false;
            if (id != nullptr && key == "id") *id = text_.substr(start, pos_ - start);
            keys.push_back(key);
        } while (take(','));
        return line_break(level) && take('}') && all_different(keys);
    }

    bool array(int level) {
        ++pos_;  // the "["
        if (level + 1 > utils::kMaxJsonDepth) return false;
        if (take(']')) return true;
        do {
            if (!line_break(level + 1) || !value(level + 1)) return false;
        } while (take(','));
        return line_break(level) && take(']');
    }

    // A string with exactly the writer's escapes: \" \\ \b \f \n \r \t, and
    // \u00xx in lower case for the other characters below U+0020. `content`
    // receives the text between the quotes.
    bool string(std::string_view* content) {
        if (!take('"')) return false;
        const std::size_t start = pos_;
        for (;;) {
            pos_ = skip_plain(pos_);
            if (pos_ >= text_.size()) return false;
            const auto byte = static_cast<unsigned char>(text_[pos_]);
            if (byte == '"') break;
            if (byte == '\\') {
                if (!escape()) return false;
            } else if (byte < 0x20) {
                return false;
            } else if (byte < 0x80) {
                ++pos_;
            } else {
                bool valid = true;
                text::next_code_point(text_, pos_, valid);
                if (!valid) return false;
            }
        }
        if (content != nullptr) *content = text_.substr(start, pos_ - start);
        ++pos_;
        return true;
    }

    bool escape() {
        const std::string_view rest = text_.substr(pos_ + 1);
        if (rest.empty()) return false;
        if (std::string_view("\"\\bfnrt").find(rest.front()) != std::string_view::npos) {
            pos_ += 2;
            return true;
        }
        if (rest.size() < 5 || !rest.starts_with("u00") || (rest[3] != '0' && rest[3] != '1')) {
            return false;
        }
        const char low = rest[4];
        const bool hex = is_digit(low) || (low >= 'a' && low <= 'f');
        const int unit = (rest[3] - '0') * 16 + (is_digit(low) ? low - '0' : low - 'a' + 10);
        if (!hex || unit == '\b' || unit == '\t' || unit == '\n' || unit == '\f' || unit == '\r') {
            return false;
        }
        pos_ += 6;
        return true;
    }

    bool number() {
        NumberToken token{};
        const std::size_t start = pos_;
        take('-');
        const std::size_t whole = pos_;
        if (peek() == '0') {
            ++pos_;
        } else if (peek() >= '1' && peek() <= '9') {
            skip_digits();
        } else {
            return false;
        }
        token.whole = text_.substr(whole, pos_ - whole);
        if (take('.')) {
            const std::size_t fraction = pos_;
            if (!skip_digits()) return false;
            token.fraction = text_.substr(fraction, pos_ - fraction);
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!skip_digits()) return false;
            token.has_exponent = true;
        }
        token.text = text_.substr(start, pos_ - start);
        return is_own_number(token);
    }

    bool skip_digits() {
        std::size_t at = pos_;
        while (at < text_.size() && is_digit(text_[at]))
            ++at;
        const bool any = at > pos_;
        pos_ = at;
        return any;
    }

    // The position of the first byte from `at` on that is not plain.
    std::size_t skip_plain(std::size_t at) const {
        while (at < text_.size() && is_plain(text_[at]))
            ++at;
        return at;
    }

    // The writer never writes a key twice; the escapes being fixed, equal
    // texts are equal keys.
    bool all_different(const std::vector<std::string_view>& keys) {
        if (keys.size() <= 16) {
            for (std::size_t i = 1; i < keys.size(); ++i) {
                if (std::find(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(i),
                              keys[i]) != keys.begin() + static_cast<std::ptrdiff_t>(i)) {
                    return false;
                }
            }
            return true;
        }
        // By hash first; only keys of equal hash are compared.
        hashed_.clear();
        for (const std::string_view key : keys)
            hashed_.emplace_back(std::hash<std::string_view>{}(key), key);
        std::sort(hashed_.begin(), hashed_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 1; i < hashed_.size(); ++i) {
            for (std::size_t j = i; j > 0 && hashed_[j - 1].first == hashed_[i].first; --j) {
                if (hashed_[j - 1].second == hashed_[i].second) return false;
            }
        }
        return true;
    }

    // The identity the reader gives a record with this "id" value.
    static std::string identity(std::string_view id) {
        if (id.empty()) return {};
        if (id.front() == '"' && id.find('\\') == std::string_view::npos) {
            return std::string(id.substr(1, id.size() - 2));
        }
        const std::optional<nlohmann::ordered_json> value = utils::strict_parse(id);
        return value ? utils::py_str(*value) : std::string();
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::vector<std::vector<std::string_view>> keys_;  // one list per level
    std::vector<std::pair<std::size_t, std::string_view>> hashed_;
};

}  // namespace

std::optional<std::vector<OwnFormRecord>> scan_own_form(std::string_view content) {
    return OwnFormScanner(content).document();
}

}  // namespace tralvo::infrastructure::repositories

// Recognises text in the program's pretty JSON form without parsing it into
// values: a store that finds its file in that form can put one record into
// the text as it stands and still write what a full rewrite would. Every
// byte is looked at, mostly eight at a time.

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

#include "tralvo/text/utf8.hpp"
#include "tralvo/utils/byte_words.hpp"
#include "tralvo/utils/json_number_form.hpp"
#include "tralvo/utils/json_text.hpp"

namespace tralvo::utils {
namespace {

using byte_words::kOnes;

// The high bit of every byte of `word` that a written string cannot hold as
// itself: a quotation mark, a backslash, a control character, a byte beyond
// ASCII. Exact for the lowest such byte, which is all that is asked.
std::uint64_t special_bytes(std::uint64_t word) noexcept {
    return byte_words::high(word) | byte_words::below(word, 0x20) | byte_words::equal(word, '"') |
           byte_words::equal(word, '\\');
}

// Control characters the writer escapes with a letter rather than \u00xx.
constexpr bool has_letter_escape(unsigned code) {
    return code == '\b' || code == '\t' || code == '\n' || code == '\f' || code == '\r';
}

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

constexpr int hex_value(char c) {
    if (is_digit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;  // upper-case digits are not the writer's
}

// Up to this many members, a key given twice is found by comparing pairs.
constexpr std::size_t kFewKeys = 8;

class Scanner {
  public:
    explicit Scanner(std::string_view text)
        : begin_(text.data()), end_(text.data() + text.size()) {}

    // Moves `at` past the value there, which stands at `level` and is nested
    // `depth` deep; false when it is not in written form.
    bool value(const char*& at, int level, int depth) {
        if (at == end_) return false;
        switch (*at) {
            case '{':
                return depth < kMaxJsonDepth && object(at, level, depth + 1);
            case '[':
                return depth < kMaxJsonDepth && array(at, level, depth + 1);
            case '"':
                return string(at);
            case 't':
                return word(at, "true");
            case 'f':
                return word(at, "false");
            case 'n':
                return word(at, "null");
            default:
                return number(at);
        }
    }

  private:
    // Up to eight bytes from `at`, the first in the lowest byte; those past
    // `count` and past the text's end are zero.
    std::uint64_t load(const char* at, std::size_t count) const noexcept {
        const auto room = static_cast<std::size_t>(end_ - at);
        if (count < 8 && room >= 8) {
            // One load where the text goes on, the rest masked off.
            return byte_words::load(at, 8) & ~(~std::uint64_t{0} << (8 * count));
        }
        return byte_words::load(at, count < room ? count : room);
    }

    // A hash of a short text of the scanned one: keys and numbers are short.
    std::size_t short_hash(std::string_view text) const noexcept {
        std::uint64_t h = text.size() * 0x9E3779B97F4A7C15u;
        std::size_t pos = 0;
        for (; pos + 8 <= text.size(); pos += 8)
            h = (h ^ load(text.data() + pos, 8)) * 0xFF51AFD7ED558CCDu;
        h ^= load(text.data() + pos, text.size() - pos);
        // The last steps of MurmurHash3, so that every bit reaches the low
        // ones.
        h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDu;
        h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53u;
        return static_cast<std::size_t>(h ^ (h >> 33));
    }

    // Whether two keys of the scanned text are the same.
    bool same(std::string_view a, std::string_view b) const noexcept {
        if (a.size() != b.size()) return false;
        if (load(a.data(), a.size()) != load(b.data(), b.size())) return false;
        return a.size() <= 8 || std::memcmp(a.data() + 8, b.data() + 8, a.size() - 8) == 0;
    }

    bool object(const char*& at, int level, int depth) {
        ++at;
        if (next_is(at, '}')) return true;
        const std::size_t first_key = keys_.size();
        do {
            if (!line_break(at, level + 1)) return false;
            const char* const key = at;
            if (at == end_ || *at != '"' || !string(at)) return false;
            keys_.emplace_back(key, static_cast<std::size_t>(at - key));
            if (end_ - at < 2 || at[0] != ':' || at[1] != ' ') return false;
            at += 2;
            if (!value(at, level + 1, depth)) return false;
        } while (next_is(at, ','));
        if (!line_break(at, level) || !next_is(at, '}')) return false;
        const bool unique = keys_unique(first_key);
        keys_.resize(first_key);
        return unique;
    }

    bool array(const char*& at, int level, int depth) {
        ++at;
        if (next_is(at, ']')) return true;
        do {
            if (!line_break(at, level + 1) || !value(at, level + 1, depth)) return false;
        } while (next_is(at, ','));
        return line_break(at, level) && next_is(at, ']');
    }

    // A string whose every character is written as the writer writes it.
    // Equal keys then have equal texts.
    bool string(const char*& at) {
        ++at;
        for (;;) {
            const auto left = static_cast<std::size_t>(end_ - at);
            if (left == 0) return false;
            // Bytes past the text's end load as zeros, which stop the run.
            const std::uint64_t special = special_bytes(load(at, 8));
            if (special == 0) {
                at += 8;
                continue;
            }
            const auto run = static_cast<std::size_t>(std::countr_zero(special) / 8);
            if (run >= left) return false;  // the text ends inside the string
            at += run;
            const auto byte = static_cast<unsigned char>(*at);
            if (byte == '"') {
                ++at;
                return true;
            }
            if (byte == '\\') {
                if (!escape(at)) return false;
            } else if (byte >= 0x80) {
                const std::string_view text(begin_, static_cast<std::size_t>(end_ - begin_));
                auto pos = static_cast<std::size_t>(at - begin_);
                bool valid = true;
                text::next_code_point(text, pos, valid);
                if (!valid) return false;
                at = begin_ + pos;
            } else {
                return false;  // a raw control character
            }
        }
    }

    bool escape(const char*& at) {
        if (end_ - at < 2) return false;
        switch (at[1]) {
            case '"':
            case '\\':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                at += 2;
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        // Only control characters without a letter of their own: \u00xx.
        if (end_ - at < 6 || at[2] != '0' || at[3] != '0') return false;
        const int high = hex_value(at[4]);
        const int low = hex_value(at[5]);
        if (high < 0 || high > 1 || low < 0) return false;
        if (has_letter_escape(static_cast<unsigned>(high * 16 + low))) return false;
        at += 6;
        return true;
    }

    bool number(const char*& at) {
        const char* const start = at;
        next_is(at, '-');
        const char* const integral = at;
        if (!digits(at)) return false;
        // JSON allows no leading zero before other digits.
        if (*integral == '0' && at - integral > 1) return false;
        bool whole = true;
        if (next_is(at, '.')) {
            whole = false;
            if (!digits(at)) return false;
        }
        if (at != end_ && (*at == 'e' || *at == 'E')) {
            whole = false;
            ++at;
            if (!next_is(at, '+')) next_is(at, '-');
            if (!digits(at)) return false;
        }
        const std::string_view token(start, static_cast<std::size_t>(at - start));
        return whole ? whole_number(token) : float_number(token);
    }

    // Integers are written in decimal from 64 bits, signed or not: "-0"
    // would come back as "0".
    static bool whole_number(std::string_view token) {
        return token != "-0" && fits_in_64_bits(token);
    }

    // A float is in written form when it is the text the writer gives for
    // the value it reads as. Files repeat few texts, so those found in form
    // lately are kept.
    bool float_number(std::string_view token) {
        if (token.size() > kJsonFloatRoom) return false;  // longer than any written
        // Two places per text, as the writer keeps its numbers.
        Known* const place = &known_[(short_hash(token) % (known_.size() / 2)) * 2];
        const std::uint64_t head = load(token.data(), token.size());
        const auto holds = [&](const Known& k) {
            return k.size == token.size() && k.head == head &&
                   (token.size() <= 8 ||
                    std::memcmp(k.text + 8, token.data() + 8, token.size() - 8) == 0);
        };
        if (holds(place[0]) || holds(place[1])) return true;
        double d = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), d);
        if (error != std::errc() || end != token.data() + token.size()) return false;
        char written[kJsonFloatRoom];
        if (std::string_view(written, json_float_form(d, written)) != token) return false;
        place[1] = place[0];
        std::memcpy(place[0].text, token.data(), token.size());
        place[0].size = static_cast<std::uint8_t>(token.size());
        place[0].head = head;
        return true;
    }

    bool digits(const char*& at) const {
        const char* const start = at;
        while (at != end_ && is_digit(*at))
            ++at;
        return at != start;
    }

    bool word(const char*& at, std::string_view w) const {
        if (static_cast<std::size_t>(end_ - at) < w.size() ||
            std::memcmp(at, w.data(), w.size()) != 0) {
            return false;
        }
        at += w.size();
        return true;
    }

    bool next_is(const char*& at, char c) const {
        if (at != end_ && *at == c) {
            ++at;
            return true;
        }
        return false;
    }

    // CR LF and the indentation of `level`, and nothing more.
    bool line_break(const char*& at, int level) const {
        constexpr std::uint64_t kSpaces = kOnes * ' ';
        std::size_t count = 2 + static_cast<std::size_t>(level) * 2;
        if (static_cast<std::size_t>(end_ - at) < count) return false;
        // The first word holds CR LF and up to six spaces.
        const std::size_t head = count < 8 ? count : 8;
        const std::uint64_t expected =
            (kSpaces << 16 | 0x0A0D) & (~std::uint64_t{0} >> (64 - 8 * head));
        if (load(at, head) != expected) return false;
        const char* run = at + head;
        for (count -= head; count >= 8; count -= 8, run += 8) {
            if (load(run, 8) != kSpaces) return false;
        }
        if (load(run, count) != (kSpaces & ~(~std::uint64_t{0} << (8 * count)))) return false;
        at = run + count;
        return true;
    }

    // Whether the keys of the object from `first` on are all different.
    bool keys_unique(std::size_t first) {
        const std::size_t count = keys_.size() - first;
        if (count <= kFewKeys) {
            for (std::size_t i = first + 1; i < keys_.size(); ++i) {
                for (std::size_t j = first; j < i; ++j) {
                    if (same(keys_[i], keys_[j])) return false;
                }
            }
            return true;
        }
        // Open addressing over a power-of-two table at most half full.
        std::size_t capacity = 16;
        while (capacity < 2 * count)
            capacity *= 2;
        table_.assign(capacity, std::string_view());
        const std::size_t mask = capacity - 1;
        for (std::size_t i = first; i < keys_.size(); ++i) {
            std::size_t at = short_hash(keys_[i]) & mask;
            while (table_[at].data() != nullptr) {
                if (same(table_[at], keys_[i])) return false;
                at = (at + 1) & mask;
            }
            table_[at] = keys_[i];
        }
        return true;
    }

    struct Known {
        std::uint64_t head = 0;  // the first eight bytes of the text, as load() gives them
        std::uint8_t size = 0;   // 0: nothing kept
        char text[kJsonFloatRoom];
    };

    const char* begin_;
    const char* end_;
    std::vector<std::string_view> keys_;   // of the objects open, as written
    std::vector<std::string_view> table_;  // for telling many keys apart
    std::array<Known, 256> known_{};
};

}  // namespace

std::size_t pretty_form_length(std::string_view text, int level) {
    Scanner scanner(text);
    const char* at = text.data();
    if (!scanner.value(at, level, 0)) return std::string_view::npos;
    return static_cast<std::size_t>(at - text.data());
}

}  // namespace tralvo::utils

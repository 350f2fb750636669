#include "tralvo/text/number_parse.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include <unicode/uchar.h>

#include "tralvo/text/utf8.hpp"
#include "tralvo/text/whitespace.hpp"

namespace tralvo::text {
namespace {

// The stripped text with every decimal digit of any script turned into its
// ASCII digit; nullopt for ill-formed UTF-8 or any other non-ASCII character.
std::optional<std::string> ascii_digits(std::string_view text) {
    if (!is_valid_utf8(text)) return std::nullopt;
    const std::string_view s = strip_view(text);
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    bool valid = true;
    while (pos < s.size()) {
        const char32_t cp = next_code_point(s, pos, valid);
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        const auto uc = static_cast<UChar32>(cp);
        if (u_charType(uc) != U_DECIMAL_DIGIT_NUMBER) return std::nullopt;
        out.push_back(static_cast<char>('0' + u_charDigitValue(uc)));
    }
    return out;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// digits := digit ( "_"? digit )*  — advances `i` past them; false if none.
bool scan_digits(const std::string& s, std::size_t& i) {
    if (i >= s.size() || !is_digit(s[i])) return false;
    ++i;
    while (i < s.size()) {
        if (is_digit(s[i])) {
            ++i;
        } else if (s[i] == '_' && i + 1 < s.size() && is_digit(s[i + 1])) {
            i += 2;
        } else {
            break;
        }
    }
    return true;
}

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

bool is_float_literal(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::string_view rest = std::string_view(s).substr(i);
    if (iequals(rest, "inf") || iequals(rest, "infinity") || iequals(rest, "nan")) return true;

    const bool int_part = scan_digits(s, i);
    bool frac_part = false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        frac_part = scan_digits(s, i);
    }
    if (!int_part && !frac_part) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!scan_digits(s, i)) return false;
    }
    return i == s.size();
}

std::string without_underscores(std::string s) {
    std::erase(s, '_');
    return s;
}

// Whether a well-formed decimal literal that is out of double's range is too
// large (else it is too small): its first significant digit stands before
// the point once the exponent is applied.
bool is_above_one(std::string_view s) {
    std::size_t i = 0;
    long long leading = 0;  // the power of ten of the first significant digit
    long long zeros_after_point = 0;
    bool point = false;
    bool found = false;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.') {
            point = true;
        } else if (!found) {
            if (s[i] != '0') {
                found = true;
                leading = point ? -(zeros_after_point + 1) : 0;
            } else if (point) {
                ++zeros_after_point;
            }
        } else if (!point) {
            ++leading;
        }
    }
    long long exponent = 0;
    if (i < s.size()) {
        ++i;
        const bool negative = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        for (; i < s.size(); ++i) {
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return leading + exponent >= 0;
}

}  // namespace

std::optional<double> py_float(std::string_view text) {
    const auto ascii = ascii_digits(text);
    if (!ascii || !is_float_literal(*ascii)) return std::nullopt;
    const std::string plain = without_underscores(*ascii);
    // from_chars reads the C locale's form on every system; it takes no "+".
    std::string_view digits = plain;
    const bool negative = digits.starts_with('-');
    if (digits.starts_with('+')) digits.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        // As float() gives: inf when too large, 0 when too small, signed.
        const std::string_view unsigned_digits = negative ? digits.substr(1) : digits;
        value = is_above_one(unsigned_digits) ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -value : value;
    }
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> py_int(std::string_view text) {
    const auto ascii = ascii_digits(text);
    if (!ascii) return std::nullopt;
    const std::string& s = *ascii;
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t digits_start = i;
    if (!scan_digits(s, i) || i != s.size()) return std::nullopt;

    // Accumulate negatively so that INT64_MIN fits.
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    for (std::size_t k = digits_start; k < s.size(); ++k) {
        if (s[k] == '_') continue;
        const int digit = s[k] - '0';
        if (value < (min + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative) return value;
    if (value == min) return std::nullopt;
    return -value;
}

std::optional<double> read_typed_number(std::string_view text) {
    std::string typed(strip_view(text));
    if (typed.empty()) return 0.0;  // what float("0") gives
    std::replace(typed.begin(), typed.end(), ',', '.');
    return py_float(typed);
}

}  // namespace tralvo::text

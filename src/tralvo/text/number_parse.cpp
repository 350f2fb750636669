#include "tralvo/text/number_parse.hpp"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <string>

#include <locale.h>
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

locale_t c_locale() {
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

}  // namespace

std::optional<double> py_float(std::string_view text) {
    const auto ascii = ascii_digits(text);
    if (!ascii || !is_float_literal(*ascii)) return std::nullopt;
    const std::string plain = without_underscores(*ascii);
    char* end = nullptr;
    const double value = ::strtod_l(plain.c_str(), &end, c_locale());
    if (end != plain.c_str() + plain.size()) return std::nullopt;
    return value;  // out of range: ±inf or 0, as float() gives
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

}  // namespace tralvo::text

/*
 * Turns doubles and counts into text without consulting the locale. py_repr() takes the shortest
 * scientific form apart and lays its digits out again, while the comma formats only swap the point
 * in finished text. Grouping works on the plain decimal digits of the count.
 */
#include "tralvo/text/number_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

namespace tralvo::text {
namespace {

std::string with_comma(std::string s) {
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

}  // namespace

std::string py_repr(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";

    // Shortest round-trip digits in scientific form: "-d.ddde±xx".
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    (void)ec;  // 64 bytes always suffice for a double
    std::string_view sci(buf, static_cast<std::size_t>(end - buf));

    std::string out;
    if (sci.front() == '-') {
        out.push_back('-');
        sci.remove_prefix(1);
    }
    const std::size_t e_pos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e_pos)) {
        if (c != '.') digits.push_back(c);
    }
    // The view has no terminating null, so atoi gets a std::string; it reads "-05" as -5.
    const int exponent = std::atoi(std::string(sci.substr(e_pos + 1)).c_str());

    if (exponent >= -4 && exponent < 16) {
        // 0.00123 has digits "123" and exponent -3, so two zeros follow "0.".
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const auto int_len = static_cast<std::size_t>(exponent) + 1;
            // 1500 has digits "15" and int_len 4, so two zeros and ".0" are added; 12.5 has "125"
            // and int_len 2, and is split after "12".
            if (digits.size() <= int_len) {
                out += digits;
                out.append(int_len - digits.size(), '0');
                out += ".0";
            } else {
                out += digits.substr(0, int_len);
                out += '.';
                out += digits.substr(int_len);
            }
        }
        return out;
    }

    out.push_back(digits[0]);
    // A single digit takes no point: "1e+16", but "1.5e-07".
    if (digits.size() > 1) {
        out.push_back('.');
        out.append(digits, 1);
    }
    out += fmt::format("e{}{:02d}", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out;
}

std::string format_general(double v) {
    return fmt::format("{:g}", v);
}

std::string format_decimal_comma4(double v) {
    char buf[400];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
    (void)ec;  // a double has at most 309 integer digits
    return with_comma(std::string(buf, end));
}

std::string format_signed_decimal_comma4(double v) {
    return with_comma(fmt::format("{:+.4f}", v));
}

std::string format_grouped(std::uintmax_t n) {
    std::string digits = std::to_string(n);
    // Working from the right keeps the positions still to come valid: "1234567" becomes
    // "1234.567", then "1.234.567".
    for (std::size_t end = digits.size(); end > 3; end -= 3)
        digits.insert(end - 3, 1, '.');
    return digits;
}

}  // namespace tralvo::text

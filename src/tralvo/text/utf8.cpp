/*
 * Decodes, checks, repairs and encodes UTF-8 around one decoder, next_code_point(), which moves
 * the caller's position past one sequence or one ill-formed part. Repair and decoding loop over it
 * until the position reaches the end; the validity check stops at the first bad part. Repair
 * copies good sequences byte for byte and sends the rest through append_utf8(), which encoding
 * uses too. Nothing is kept between calls.
 */
#include "tralvo/text/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace tralvo::text {
namespace {

// The allowed range of the second byte for each lead byte; the third and
// fourth bytes are always 80..BF.
struct Lead {
    int length;
    unsigned char low;
    unsigned char high;
};

// Length 0 marks a byte that cannot start a multi-byte sequence. ED must be tested before the
// E1..EF range, which would give it 80..BF and so let encoded surrogates through.
Lead classify(unsigned char b) noexcept {
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

// `pos` must be below the size, as the first byte is read unchecked. Each call moves `pos` by at
// least one, which ends the callers' loops. `valid` is only ever cleared, so the caller sets it
// first.
char32_t next_code_point(std::string_view bytes, std::size_t& pos, bool& valid) noexcept {
    const auto b0 = static_cast<unsigned char>(bytes[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    const Lead lead = classify(b0);
    if (lead.length == 0) {
        ++pos;
        valid = false;
        return kReplacementChar;
    }
    // Keeps the lead byte's payload bits: for length 3 the mask is 0x0F, so E2 82 AC starts as 2,
    // becomes 0x82, then 0x20AC.
    char32_t cp = b0 & (0xFF >> (lead.length + 1));
    std::size_t i = pos + 1;
    for (int k = 1; k < lead.length; ++k, ++i) {
        const unsigned char low = k == 1 ? lead.low : 0x80;
        const unsigned char high = k == 1 ? lead.high : 0xBF;
        if (i >= bytes.size()) {
            pos = i;
            valid = false;
            return kReplacementChar;
        }
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < low || b > high) {
            // The byte that does not fit is left unread, as it may start the next character: E2 82
            // 41 gives one U+FFFD, then "A".
            pos = i;
            valid = false;
            return kReplacementChar;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos = i;
    return cp;
}

bool is_valid_utf8(std::string_view bytes) noexcept {
    bool valid = true;
    std::size_t pos = 0;
    while (pos < bytes.size() && valid) {
        // Most text is ASCII: skip it eight bytes at a time.
        while (pos + 8 <= bytes.size()) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + pos, sizeof word);
            // Tests the top bit of all eight bytes at once, so byte order does not matter.
            if ((word & 0x8080808080808080ULL) != 0) break;
            pos += 8;
        }
        // The skip above may have reached the end, where there is no byte to decode.
        if (pos < bytes.size()) next_code_point(bytes, pos, valid);
    }
    return valid;
}

std::string repair_utf8(std::string_view bytes) {
    if (is_valid_utf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 8);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t start = pos;
        bool valid = true;
        const char32_t cp = next_code_point(bytes, pos, valid);
        // Asks the flag, not `cp`: a well-formed U+FFFD in the text decodes to the same value.
        if (valid) {
            out.append(bytes.substr(start, pos - start));
        } else {
            append_utf8(out, cp);
        }
    }
    return out;
}

std::u32string decode_utf8(std::string_view bytes) {
    std::u32string out;
    // Enough for any input, since each code point takes at least one byte.
    out.reserve(bytes.size());
    std::size_t pos = 0;
    bool valid = true;
    while (pos < bytes.size())
        out.push_back(next_code_point(bytes, pos, valid));
    return out;
}

void append_utf8(std::string& out, char32_t cp) {
    // Done first, so that four bytes are enough for whatever remains.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encode_utf8(std::u32string_view code_points) {
    std::string out;
    out.reserve(code_points.size());
    for (char32_t cp : code_points)
        append_utf8(out, cp);
    return out;
}

}  // namespace tralvo::text

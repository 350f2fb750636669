/*
 * Classifies, trims and splits UTF-8 text in place, one code point at a time. Forward scans use
 * next_code_point(); strip_view() also walks back from the end with last_code_point_start().
 * Ill-formed bytes count as ordinary text, never as a separator. strip_view() and first_line()
 * return views into the caller's bytes, which must outlive them, while strip() and split() return
 * copies.
 */
#include "tralvo/text/whitespace.hpp"

#include "tralvo/text/utf8.hpp"

namespace tralvo::text {
namespace {

// The start of the code point that ends at `end`, or `end` when the bytes
// before it do not end in a well-formed sequence.
std::size_t last_code_point_start(std::string_view s, std::size_t end, char32_t& cp) noexcept {
    std::size_t start = end;
    // Steps back over continuation bytes to one that may lead, at most four bytes, the longest
    // sequence.
    for (int back = 1; back <= 4 && back <= static_cast<int>(end); ++back) {
        const auto b = static_cast<unsigned char>(s[end - back]);
        if ((b & 0xC0) != 0x80) {
            start = end - back;
            break;
        }
    }
    if (start == end) return end;
    std::size_t pos = start;
    bool valid = true;
    cp = next_code_point(s, pos, valid);
    // The sequence must finish exactly at `end`: for 20 80 the space decodes well but stops one
    // byte short, so the stray 80 shields it from stripping.
    return valid && pos == end ? start : end;
}

}  // namespace

// The 18 cases and the 11 code points of 2000..200A make up the 29.
bool is_whitespace(char32_t c) noexcept {
    switch (c) {
        case 0x09:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x1C:
        case 0x1D:
        case 0x1E:
        case 0x1F:
        case 0x20:
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

// Narrower than is_whitespace(): a tab, a space or U+001F does not end a line.
bool is_line_break(char32_t c) noexcept {
    switch (c) {
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x1C:
        case 0x1D:
        case 0x1E:
        case 0x85:
        case 0x2028:
        case 0x2029:
            return true;
        default:
            return false;
    }
}

std::string_view strip_view(std::string_view s) noexcept {
    std::size_t begin = 0;
    while (begin < s.size()) {
        std::size_t pos = begin;
        bool valid = true;
        const char32_t cp = next_code_point(s, pos, valid);
        if (!valid || !is_whitespace(cp)) break;
        begin = pos;
    }
    std::size_t end = s.size();
    // Stopping at `begin` keeps the length from going negative; text of white space alone skips
    // this loop and gives an empty view.
    while (end > begin) {
        char32_t cp = 0;
        const std::size_t start = last_code_point_start(s, end, cp);
        if (start == end || !is_whitespace(cp)) break;
        end = start;
    }
    return s.substr(begin, end - begin);
}

std::string strip(std::string_view s) {
    return std::string(strip_view(s));
}

std::vector<std::string> split(std::string_view s) {
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    // npos means that no piece is open. For " a b", "a" opens at 1 and is stored at 2; "b" opens
    // at 3 and is stored after the loop.
    std::size_t piece_start = std::string_view::npos;
    while (pos < s.size()) {
        const std::size_t start = pos;
        bool valid = true;
        const char32_t cp = next_code_point(s, pos, valid);
        const bool space = valid && is_whitespace(cp);
        if (space && piece_start != std::string_view::npos) {
            pieces.emplace_back(s.substr(piece_start, start - piece_start));
            piece_start = std::string_view::npos;
        } else if (!space && piece_start == std::string_view::npos) {
            piece_start = start;
        }
    }
    if (piece_start != std::string_view::npos) pieces.emplace_back(s.substr(piece_start));
    return pieces;
}

std::string_view first_line(std::string_view s) noexcept {
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t start = pos;
        bool valid = true;
        const char32_t cp = next_code_point(s, pos, valid);
        // The break itself is left out, so CR LF needs no special case: the scan ends at the CR.
        if (valid && is_line_break(cp)) return s.substr(0, start);
    }
    return s;
}

}  // namespace tralvo::text

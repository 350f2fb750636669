/*
 * Checks which code points count as white space, and how strip, split and first_line treat them in
 * UTF-8 text that may hold invalid bytes.
 */
#include "tralvo/text/whitespace.hpp"

#include <gtest/gtest.h>

#include "tralvo/text/utf8.hpp"

namespace tralvo::text {
namespace {

// Encodes one code point, so that invisible characters can be given by number.
std::string cp(char32_t c) {
    std::string s;
    append_utf8(s, c);
    return s;
}

// The count runs over the whole code space, so a wrong extra member shows up even where no sample
// looks. The samples then catch a swap that leaves the count at 29.
TEST(Whitespace, TheSetIsExactlyPythonsTwentyNineCodePoints) {
    int count = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (is_whitespace(c)) ++count;
    }
    EXPECT_EQ(count, 29);
    for (char32_t c : {0x09, 0x0D, 0x1C, 0x1F, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028,
                       0x2029, 0x202F, 0x205F, 0x3000}) {
        EXPECT_TRUE(is_whitespace(c)) << std::hex << static_cast<unsigned>(c);
    }
    // 0x08, 0x0E and 0x200B lie just outside ranges of the set; U+FEFF and U+180E are invisible,
    // yet not members.
    for (char32_t c : {0x08, 0x200B, 0xFEFF, 0x180E, 0x0E}) {
        EXPECT_FALSE(is_whitespace(c)) << std::hex << static_cast<unsigned>(c);
    }
}

// Stripping must cope with broken UTF-8 at the edge: in " \xE2\x80 " only the two blanks go, and
// the cut-off sequence stays as it is.
TEST(Whitespace, StripRemovesOnlyTheSetAtBothEnds) {
    struct Case {
        std::string input, stripped;
    } cases[] = {
        {"  a b  ", "a b"},
        {"\t\n\r\v\f x \x1c\x1f", "x"},
        {cp(0xA0) + "nbsp" + cp(0x3000), "nbsp"},
        {cp(0x200B) + "zwsp" + cp(0x200B), cp(0x200B) + "zwsp" + cp(0x200B)},
        {cp(0xFEFF) + "bom", cp(0xFEFF) + "bom"},
        {"   ", ""},
        {"", ""},
        {" \xFF ", "\xFF"},  // invalid bytes are not white space
        {"a" + cp(0x2003) + "b", "a" + cp(0x2003) + "b"},
        {" \xE2\x80 ", "\xE2\x80"},  // truncated sequence before a blank
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strip(c.input), c.stripped) << c.input;
    }
}

TEST(Whitespace, SplitDropsEmptyPieces) {
    // A run of mixed white space separates once, and blanks at the ends add no empty piece.
    EXPECT_EQ(split("  Kekuatan \t  internal\u3000x "),
              (std::vector<std::string>{"Kekuatan", "internal", "x"}));
    EXPECT_TRUE(split(" \n ").empty());
    EXPECT_EQ(split("a" + cp(0x200B) + "b"), (std::vector<std::string>{"a" + cp(0x200B) + "b"}));
}

// Line breaks and white space are different sets: U+001F is white space but ends no line, while
// U+001E ends one. With CR LF the line stops before the CR.
TEST(Whitespace, FirstLineStopsAtPythonsLineBreaks) {
    EXPECT_EQ(first_line("a;b\r\nc"), "a;b");
    EXPECT_EQ(first_line("a" + cp(0x2028) + "b"), "a");
    EXPECT_EQ(first_line("a\x1e"
                         "b"),
              "a");
    EXPECT_EQ(first_line("a\x1f"
                         "b"),
              "a\x1f"
              "b");  // U+001F does not break a line
    EXPECT_EQ(first_line("no break"), "no break");
    EXPECT_EQ(first_line(""), "");
}

}  // namespace
}  // namespace tralvo::text

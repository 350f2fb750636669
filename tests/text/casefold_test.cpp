/*
 * Checks Unicode case folding of UTF-8 text and the alphanumeric test on single code points.
 */
#include "tralvo/text/casefold.hpp"

#include <gtest/gtest.h>

namespace tralvo::text {
namespace {

TEST(Casefold, FullFoldingWithoutNormalisation) {
    EXPECT_EQ(casefold("STRASSE"), "strasse");
    // The literal is split because a hex escape swallows every hex digit after it, and "e" is one.
    EXPECT_EQ(casefold("Stra\xC3\x9F"
                       "e"),
              casefold("STRASSE"));
    EXPECT_EQ(casefold("\xEF\xAC\x81"), "fi");  // the ligature U+FB01
    EXPECT_EQ(casefold("KEKUATAN Internal"), "kekuatan internal");
    // NFC and NFD forms of "Café" stay different.
    EXPECT_NE(casefold("Caf\xC3\xA9"), casefold("Cafe\xCC\x81"));
    // The explicit length carries the text past its NUL byte.
    EXPECT_EQ(casefold(std::string("A\0B", 3)), std::string("a\0b", 3));
}

TEST(Casefold, AlnumCountsLettersAndEveryNumericCharacter) {
    // Superscript two, one half and a Roman numeral count too.
    for (char32_t c : {U'a', U'Z', U'7', U'\u00B2', U'\u00BD', U'\u216B', U'\u00DF', U'\u0661'}) {
        EXPECT_TRUE(is_alnum(c)) << std::hex << static_cast<unsigned>(c);
    }
    for (char32_t c : {U'_', U' ', U'-', U'.', U'\U0001F600'}) {
        EXPECT_FALSE(is_alnum(c)) << std::hex << static_cast<unsigned>(c);
    }
}

}  // namespace
}  // namespace tralvo::text

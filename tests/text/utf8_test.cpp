/*
 * Checks repair, validation, decoding and encoding of UTF-8, with U+FFFD put in place of anything
 * ill-formed.
 */
#include "tralvo/text/utf8.hpp"

#include <gtest/gtest.h>

namespace tralvo::text {
namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

// A cut-off sequence that was legal so far gives one replacement; a byte that cannot continue it
// starts a new part. E2 82 therefore gives one, but in E0 80 AF the 80 may not follow E0, so each
// byte fails alone and gives three.
TEST(Utf8, RepairReplacesEachMaximalIllFormedSubpart) {
    const struct {
        std::string input, repaired;
    } cases[] = {
        {"plain ascii", "plain ascii"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"Stra\xC3\x9F"
         "e \xF0\x9F\x98\x80",
         "Stra\xC3\x9F"
         "e \xF0\x9F\x98\x80"},
        {"\xFF", R},
        {"\xC0\xAF", R + R},                  // overlong: C0 is never a lead byte
        {"\xE0\x80\xAF", R + R + R},          // overlong three-byte form
        {"\xED\xA0\x80", R + R + R},          // an encoded surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
        {"\xF5\x80", R + R},
        {"\xE2\x82", R},  // truncated at the end
        {"\xE2\x82"
         "A",
         R + "A"},  // truncated before ASCII
        {"\xF0\x9F\x98"
         "x\xC3",
         R + "x" + R},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(repair_utf8(c.input), c.repaired) << ::testing::PrintToString(c.input);
        // Repair must leave valid text unchanged, so the same table also yields the expected
        // verdict.
        EXPECT_EQ(is_valid_utf8(c.input), c.input == c.repaired)
            << ::testing::PrintToString(c.input);
    }
}

TEST(Utf8, DecodeAndEncodeRoundTrip) {
    // Holds one character of each encoded length, from one byte to four.
    const std::string text = "a\xC3\xA9\xE2\x80\x93\xF0\x9F\x98\x80";
    const std::u32string cps = decode_utf8(text);
    EXPECT_EQ(cps, (std::u32string{U'a', U'\u00E9', U'\u2013', U'\U0001F600'}));
    EXPECT_EQ(encode_utf8(cps), text);
}

TEST(Utf8, EncodingASurrogateOrTooLargeValueGivesReplacement) {
    // The first surrogate and the first value beyond Unicode's range.
    EXPECT_EQ(encode_utf8(std::u32string{char32_t{0xD800}, char32_t{0x110000}}), R + R);
}

}  // namespace
}  // namespace tralvo::text

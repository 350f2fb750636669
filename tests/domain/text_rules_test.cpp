/*
 * Feeds texts to clean_text and require_text and pins what trimming removes at the ends, what it
 * leaves inside, and that a text with nothing left is refused with a ValidationError naming the
 * field.
 */
#include "tralvo/domain/text_rules.hpp"

#include <string>

#include <gtest/gtest.h>

#include "tralvo/domain/exceptions.hpp"

namespace tralvo::domain {
namespace {

TEST(TextRules, CleaningTrimsPythonsWhiteSpaceAtBothEndsOnly) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"  Lokasi  usaha \t", "Lokasi  usaha"},
        {"\u00A0Nama\u3000", "Nama"},              // no-break space and ideographic space go
        {"\u200BNama\u200B", "\u200BNama\u200B"},  // the zero-width space stays
        {"\x1C\x1FNama\r\n", "Nama"},
        {" \t\n ", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clean_text(c.in), c.out) << c.in;
}

TEST(TextRules, ARequiredTextMustKeepSomething) {
    EXPECT_EQ(require_text("name", "  Budi "), "Budi");
    // The third text ends in a no-break space, so a check for ASCII blanks alone would let it
    // through.
    for (const char* blank : {"", "   ", "\t\n\u00A0"}) {
        try {
            require_text("email", blank);
            ADD_FAILURE() << "accepted a blank text";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.field(), "email");
            EXPECT_EQ(e.message(), "wajib diisi");
        }
    }
}

}  // namespace
}  // namespace tralvo::domain

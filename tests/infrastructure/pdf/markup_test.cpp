/*
 * Checks that escape_markup and decode_entities are inverse for user text, and that decoding makes
 * a single pass which leaves unknown or unfinished entities alone.
 */
#include "tralvo/infrastructure/pdf/markup.hpp"

#include <gtest/gtest.h>

namespace tralvo::infrastructure::pdf {
namespace {

TEST(Markup, EscapesAmpersandFirstAndLeavesQuotes) {
    EXPECT_EQ(escape_markup("A & B <C>"), "A &amp; B &lt;C&gt;");
    EXPECT_EQ(escape_markup("&lt;"), "&amp;lt;");
    EXPECT_EQ(escape_markup("\"it's\""), "\"it's\"");
}

TEST(Markup, DecodesTheFourEntitiesOnce) {
    // The literal before "b" is split because \xA0b would be read as one longer hex escape.
    const struct {
        const char* markup;
        const char* text;
    } cases[] = {
        {"A &amp; B &lt;C&gt;", "A & B <C>"},
        {"a&nbsp;\xC2\xB7&nbsp;b",
         "a\xC2\xA0\xC2\xB7\xC2\xA0"
         "b"},
        {"&amp;lt;", "&lt;"},                // decoded once, not twice
        {"&copy; & &amp", "&copy; & &amp"},  // anything else stays
        {"tail &", "tail &"},
        {"", ""},
    };
    for (const auto& [markup, text] : cases)
        EXPECT_EQ(decode_entities(markup), text) << markup;
}

TEST(Markup, EscapedUserTextDecodesToItself) {
    // Text that already looks like an entity, such as "&amp;", must come back unchanged and not be
    // decoded further.
    for (const char* text : {"<b>bold</b>", "&amp;", "a&nbsp;b", "x > y & y < z"}) {
        EXPECT_EQ(decode_entities(escape_markup(text)), text);
    }
}

}  // namespace
}  // namespace tralvo::infrastructure::pdf

// Text crosses into Tk and back unchanged, and is never run as a script.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/text/utf8.hpp"

#include "support/gui/gui_test.hpp"

namespace tralvo::presentation::tk {
namespace {

namespace gui = test_support::gui;

using namespace std::string_literals;
using StringBoundary = gui::GuiTest;

const std::vector<std::string> kSamples = {
    "plain",
    "a\0b"s,
    "\xF0\x9F\x98\x80",  // U+1F600, beyond the BMP
    "{",
    "}",
    "a\\b",
    "[exit 1]",
    "[set ::boundary_ran 1]",
    "$boundary_undefined",
    "%W %x",
    "Ünïcödé — ΣS − ΣW",
    "\xED\x9F\xBF",  // U+D7FF: a lead byte that Tcl also uses for surrogates
    "{\xF0\x9F\x98\x80 [exit 1] $x \\ \0 %W}"s,
    "",
};

bool ran_probe() {
    return call("info", "exists", "::boundary_ran").to_bool();
}

TEST_F(StringBoundary, TextRoundTripsThroughObjLabelEntryAndTreeviewRow) {
    const std::string label = new_path(".");
    const std::string entry = new_path(".");
    const std::string tree = new_path(".");
    call("label", label);
    call("ttk::entry", entry);
    call("ttk::treeview", tree, "-columns", List{"a", "b"}, "-show", "headings");
    int row = 0;
    for (const std::string& sample : kSamples) {
        SCOPED_TRACE(testing::PrintToString(sample));
        EXPECT_EQ(Obj(sample).str(), sample);

        call(label, "configure", "-text", sample);
        EXPECT_EQ(call(label, "cget", "-text").str(), sample);

        call(entry, "delete", 0, "end");
        call(entry, "insert", 0, sample);
        EXPECT_EQ(call(entry, "get").str(), sample);

        const std::string iid = "row" + std::to_string(++row) + sample;
        call(tree, "insert", "", "end", "-id", iid, "-values", List{sample, sample});
        const std::vector<std::string> values = call(tree, "item", iid, "-values").strings();
        ASSERT_EQ(values.size(), 2u);
        EXPECT_EQ(values[0], sample);
        EXPECT_EQ(values[1], sample);
        EXPECT_EQ(call(tree, "children", "").strings().back(), iid);
    }
    Runtime::current().update();
    EXPECT_FALSE(ran_probe());
}

// The lists made in one go hold each text, as it was, as one element.
TEST_F(StringBoundary, TextListsHoldEachTextAsOneElement) {
    std::vector<std::string> texts;  // more than the elements kept on the stack
    for (int i = 0; i < 3; ++i)
        texts.insert(texts.end(), kSamples.begin(), kSamples.end());
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    EXPECT_EQ(Obj::text_list(std::span(kSamples)).strings(), kSamples);
    EXPECT_EQ(Obj::text_list(texts).strings(), texts);
    EXPECT_EQ(call("llength", Obj::text_list(views)).to_int(), 3 * std::ssize(kSamples));
    EXPECT_EQ(Obj::text_list(views).strings(), texts);
    EXPECT_EQ(call("llength", Obj::text_list(std::span<const std::string>{})).to_int(), 0);
}

TEST_F(StringBoundary, TclHoldsNulAndEmojiInItsInternalForm) {
    // NUL as C0 80; a character beyond the BMP as a surrogate pair, which
    // Tcl 8.6 counts as two characters.
    EXPECT_EQ(call("string", "length", "a\0b"s).to_int(), 3);
    EXPECT_EQ(call("string", "bytelength", "a\0b"s).to_int(), 4);
    EXPECT_EQ(call("string", "length", "\xF0\x9F\x98\x80").to_int(), 2);
    EXPECT_EQ(call("string", "bytelength", "\xF0\x9F\x98\x80").to_int(), 6);
}

TEST_F(StringBoundary, IllFormedInputArrivesRepaired) {
    struct Case {
        std::string in, out;
    };
    const std::vector<Case> cases = {
        {"\xFF", "\xEF\xBF\xBD"},
        {"a\xFF\xFE"
         "b",
         "a\xEF\xBF\xBD\xEF\xBF\xBD"
         "b"},
        {"\xC3", "\xEF\xBF\xBD"},
        {"ok\xF0\x9F", "ok\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.in));
        EXPECT_EQ(Obj(c.in).str(), c.out);
        EXPECT_EQ(call("string", "length", c.in).to_int(),
                  call("string", "length", c.out).to_int());
    }
}

TEST_F(StringBoundary, HalfOfASurrogatePairComesBackAsValidText) {
    // Tcl's own string commands can split a pair; what leaves the binding is
    // still well-formed UTF-8.
    const std::string half = call("string", "range", "\xF0\x9F\x98\x80", 0, 0).str();
    EXPECT_TRUE(text::is_valid_utf8(half));
    EXPECT_NE(half.find("\xEF\xBF\xBD"), std::string::npos);
}

}  // namespace
}  // namespace tralvo::presentation::tk

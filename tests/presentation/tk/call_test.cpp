// call(): one C++ argument per Tcl word, Tcl errors as TclError, typed values.

#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"

namespace tralvo::presentation::tk {
namespace {

namespace gui = test_support::gui;

using Call = gui::GuiTest;

TEST_F(Call, EachArgumentIsOneWord) {
    // Words that a Tcl script would treat as syntax: joined into a script, "{" would not parse and
    // "[x]" would run a command. Passed one by one they arrive unchanged, the empty one too.
    const std::vector<std::string> words = call("list", "a b", "{", "", "[x]").strings();
    EXPECT_EQ(words, (std::vector<std::string>{"a b", "{", "", "[x]"}));
    EXPECT_EQ(call("llength", List{List{"a", "b"}, "c d"}).to_int(), 2);
    // Wrapped in an Obj, the inner list is a single element, so the length is 1 and not 2.
    EXPECT_EQ(call("llength", List{Obj(List{"a", "b"})}).to_int(), 1);
    EXPECT_EQ(List::of(std::vector<std::string>{"x", "y z"}).size(), 2u);
}

TEST_F(Call, LongWordListsGoThroughTheSameWay) {
    std::vector<Obj> words{"list"};
    for (int i = 0; i < 40; ++i)
        words.emplace_back(i);
    // call_words takes a number of words known only at run time, with the command first. "list" is
    // not part of its own result, so 40 elements remain and index 39 holds 39.
    const std::vector<Obj> result = call_words(words).elements();
    ASSERT_EQ(result.size(), 40u);
    EXPECT_EQ(result[39].to_int(), 39);
}

TEST_F(Call, TclErrorCarriesMessageAndTrace) {
    try {
        call("error", "boom {x}");
        FAIL() << "no error";
    } catch (const TclError& error) {
        EXPECT_STREQ(error.what(), "boom {x}");
        // Searched and not compared whole, because Tcl adds the trace to the message.
        EXPECT_NE(error.error_info().find("boom {x}"), std::string::npos);
    }
    EXPECT_THROW(call("no_such_command_anywhere"), TclError);
    // The interpreter is usable after an error, with a clean result.
    EXPECT_EQ(call("string", "length", "abc").to_int(), 3);
}

TEST_F(Call, ValuesConvertBothWays) {
    EXPECT_EQ(Obj(42).to_int(), 42);
    EXPECT_EQ(Obj(std::size_t{7}).str(), "7");
    EXPECT_DOUBLE_EQ(Obj(2.5).to_double(), 2.5);
    EXPECT_TRUE(Obj(true).to_bool());
    EXPECT_EQ(Obj(false).str(), "0");
    EXPECT_EQ(Obj("12").to_int(), 12);
    EXPECT_EQ(Obj().str(), "");
    // The numbers reach expr as integers, so 7 / 2 is an integer division and gives 3.
    EXPECT_EQ(call("expr", 7, "/", 2).to_int(), 3);
}

TEST_F(Call, ValuesOfTheWrongFormThrow) {
    // Building an Obj from such text is allowed; the error comes only when a typed value is asked
    // for.
    EXPECT_THROW(Obj("abc").to_int(), TclError);
    EXPECT_THROW(Obj("1.5x").to_double(), TclError);
    EXPECT_THROW(Obj("perhaps").to_bool(), TclError);
    EXPECT_THROW(Obj("{unbalanced").elements(), TclError);
}

TEST_F(Call, FontIsOneListWord) {
    EXPECT_EQ(Obj(Font{"DejaVu Sans", 10, "bold"}).strings(),
              (std::vector<std::string>{"DejaVu Sans", "10", "bold"}));
    EXPECT_EQ(Obj(Font{"DejaVu Sans", 9}).strings(),
              (std::vector<std::string>{"DejaVu Sans", "9"}));
    const std::string label = new_path(".");
    call("label", label, "-font", Font{"DejaVu Sans", 10, "bold"});
    // `font actual` names the font Tk really uses, so this needs DejaVu Sans to be installed.
    EXPECT_EQ(call("font", "actual", call(label, "cget", "-font"), "-family").str(), "DejaVu Sans");
    EXPECT_EQ(call("font", "actual", call(label, "cget", "-font"), "-weight").str(), "bold");
}

TEST_F(Call, FontFamiliesListTheInstalledFonts) {
    const std::vector<std::string> families = font_families();
    EXPECT_NE(std::find(families.begin(), families.end(), "DejaVu Sans"), families.end());
}

TEST_F(Call, NewPathsAreFreshChildren) {
    const std::string a = new_path(".");
    const std::string b = new_path(a);
    // rfind with position 0 tests for a prefix. The root adds no second dot: ".w", not "..w".
    EXPECT_EQ(a.rfind(".w", 0), 0u);
    EXPECT_EQ(b.rfind(a + ".w", 0), 0u);
    EXPECT_NE(new_path("."), a);
}

}  // namespace
}  // namespace tralvo::presentation::tk

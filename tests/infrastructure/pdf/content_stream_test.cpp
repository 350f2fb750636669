// The operators of a page's content stream in libharu's own forms (the
// expected texts are what libharu 2.3.0's page functions write for the same
// calls), and the settings that are not written again while in force.

#include "tralvo/infrastructure/pdf/content_stream.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tralvo::infrastructure::pdf {
namespace {

// Values are narrowed to single precision, rounded to five decimals and stripped of trailing
// zeros. The narrowing shows in large values: the nearest float to -29289.868479 is
// -29289.869140625, hence -29289.86914. At the rounding edge 0.000005 goes up to 0.00001 and
// 0.0000049 down to 0. A tiny negative value keeps its sign as "-0", whereas -0.0 itself gives
// "0".
TEST(ContentStream, NumbersAreWrittenAsLibharuWritesThem) {
    const struct {
        double value;
        std::string_view text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.5, "0.5"},
        {130.0, "130"},
        {45.354330708661415, "45.35433"},
        {595.2755905511812, "595.27557"},  // single precision
        {0.81960784313725488, "0.81961"},
        {12.345675, "12.34568"},
        {0.999996, "1"},
        {0.000005, "0.00001"},
        {0.0000049, "0"},
        {-0.000001, "-0"},
        {-29289.868478997381, "-29289.86914"},
        {40000.0, "32767"},  // held to libharu's range
        {-40000.0, "-32767"},
    };
    for (const auto& c : cases) {
        std::string out;
        ContentStream::append_number(out, c.value);
        EXPECT_EQ(out, c.text) << c.value;
    }
}

TEST(ContentStream, ShapesAndTextTakeLibharusForms) {
    ContentStream page;
    // Written as four Bézier curves from the leftmost point over the top, right and bottom back to
    // the start. The control points lie 0.552 of the radius from the ends of each curve: 6 * 0.552
    // = 3.312, so 211.52 + 3.312 = 214.832.
    page.circle(223.17, 211.52, 6.0);
    page.fill_stroke();
    const std::vector<std::uint16_t> dashed{3, 3};
    page.dash(dashed);
    // Going back to a solid line has to be written as "[] 0 d", because the 3 3 pattern is in
    // force at this point.
    page.dash({});
    page.line_width(0.7);
    page.fill_rgb({0x86 / 255.0, 0x19 / 255.0, 0x8f / 255.0});
    page.rectangle(45.354330708661415, 637.5354330708661, 322.92283464566926, 19.0);
    page.fill();
    page.begin_text();
    page.font("F1", 8.5);
    page.move_text(51.354330708661415, 644.0354330708661);
    // Brackets, braces, slashes, % and # as well as bytes outside printable ASCII come out as a
    // backslash and three octal digits: "(" is 050 and B7 is 267. Blanks, letters and "~" stay as
    // they are.
    page.show_text("A (b) \\ c/d <e> [f] {g} %#\xB7\x96\x01~");
    page.end_text();
    EXPECT_EQ(page.text(),
              "217.17 211.52 m\n"
              "217.17 214.832 219.858 217.52 223.17 217.52 c\n"
              "226.48199 217.52 229.17 214.832 229.17 211.52 c\n"
              "229.17 208.20801 226.48199 205.52 223.17 205.52 c\n"
              "219.858 205.52 217.17 208.20801 217.17 211.52 c\n"
              "B\n"
              "[3 3 ] 0 d\n"
              "[] 0 d\n"
              "0.7 w\n"
              "0.52549 0.09804 0.56078 rg\n"
              "45.35433 637.53546 322.92282 19 re\n"
              "f\n"
              "BT\n"
              "/F1 8.5 Tf\n"
              "51.35433 644.03546 Td\n"
              "(A \\050b\\051 \\134 c\\057d \\074e\\076 \\133f\\135 \\173g\\175 "
              "\\045\\043\\267\\226\\001~)"
              " Tj\n"
              "ET\n");
}

// The stream remembers fill colour, stroke colour, line width, dash and font, and writes an
// operator only when the value changes. Fill and stroke are tracked apart, so red is written once
// as rg and once as RG. The default solid dash and width 1 give no output. A font counts as
// changed if its name or its size differs.
TEST(ContentStream, ASettingInForceIsNotWrittenAgain) {
    const Color red{1.0, 0.0, 0.0};
    const std::vector<std::uint16_t> dashed{3, 3};
    ContentStream page;
    page.fill_rgb(kBlack);  // the default
    page.line_width(1.0);
    page.dash({});
    page.fill_rgb(red);
    page.fill_rgb(red);
    page.stroke_rgb(red);
    page.dash(dashed);
    page.dash(dashed);
    page.begin_text();
    page.font("F1", 8.5);
    page.end_text();
    page.begin_text();
    page.font("F1", 8.5);  // kept across text objects
    page.font("F2", 8.5);
    page.font("F2", 9.0);
    page.end_text();
    EXPECT_EQ(page.text(),
              "1 0 0 rg\n1 0 0 RG\n[3 3 ] 0 d\n"
              "BT\n/F1 8.5 Tf\nET\nBT\n/F2 8.5 Tf\n/F2 9 Tf\nET\n");
}

// The remembered settings must follow q and Q. If they did not, a setting undone by Q would be
// taken as still in force, its operator left out, and the page painted with the wrong value.
TEST(ContentStream, RestoringAStateBringsBackWhatWasInForce) {
    const Color red{1.0, 0.0, 0.0};
    const Color blue{0.0, 0.0, 1.0};
    ContentStream page;
    page.fill_rgb(red);
    page.save_state();
    page.fill_rgb(red);  // still in force inside
    page.fill_rgb(blue);
    page.line_width(0.5);
    EXPECT_TRUE(page.restore_state());
    page.fill_rgb(red);  // red again after Q
    // Written a second time: the 0.5 set inside the saved state ended with Q, and the width is
    // back at 1.
    page.line_width(0.5);
    page.fill_rgb(blue);
    // Without a matching save the call returns false and writes no Q, as the text below shows.
    EXPECT_FALSE(page.restore_state()) << "nothing saved";
    EXPECT_EQ(page.text(), "1 0 0 rg\nq\n0 0 1 rg\n0.5 w\nQ\n0.5 w\n0 0 1 rg\n");

    // A new page starts from the default state.
    page.clear();
    // Blue was also the last colour before clear(), so its operator appears here only if clear()
    // resets the remembered state along with the text. Black, though the default, must then be
    // written because blue is in force.
    page.fill_rgb(blue);
    page.fill_rgb(kBlack);
    EXPECT_EQ(page.text(), "0 0 1 rg\n0 0 0 rg\n");
}

}  // namespace
}  // namespace tralvo::infrastructure::pdf

/*
 * Checks the path from Unicode text to measured font bytes: the CP1252 mapping in both directions,
 * the splitting of UTF-8 text into runs of one font each, and the widths of those runs. Characters
 * that CP1252 lacks either come from the Symbol font or turn into question marks, and decode_runs
 * turns runs back into text.
 */
#include <gtest/gtest.h>

#include "tralvo/infrastructure/pdf/cp1252.hpp"
#include "tralvo/infrastructure/pdf/font_metrics.hpp"
#include "tralvo/infrastructure/pdf/text_runs.hpp"
#include "tralvo/utils/logging_config.hpp"

namespace tralvo::infrastructure::pdf {
namespace {

TEST(Cp1252, MapsTheCharactersTheReportUses) {
    const struct {
        char32_t c;
        int byte;
    } cases[] = {
        {U'A', 0x41},      {U'~', 0x7E},      {U'\u00A0', 0xA0}, {U'\u00B7', 0xB7},
        {U'\u00D7', 0xD7}, {U'\u00FF', 0xFF}, {U'\u2013', 0x96}, {U'\u2014', 0x97},
        {U'\u2026', 0x85}, {U'\u2019', 0x92}, {U'\u20AC', 0x80}, {U'\u0178', 0x9F},
    };
    for (const auto& [c, byte] : cases) {
        // The assertion must come before the dereference below, because reading an empty optional
        // is undefined.
        ASSERT_TRUE(to_cp1252(c).has_value()) << static_cast<int>(c);
        EXPECT_EQ(*to_cp1252(c), byte) << static_cast<int>(c);
        EXPECT_EQ(from_cp1252(static_cast<unsigned char>(byte)), c);
    }
}

TEST(Cp1252, HasNoByteForControlsAndForeignCharacters) {
    // U+0081 and U+009D belong to byte values that CP1252 leaves unassigned. Sigma and the minus
    // sign have no byte here either, which is why encode_text takes them from Symbol.
    for (const char32_t c :
         {U'\t', U'\u007F', U'\u0081', U'\u009D', U'\u03A3', U'\u0151', U'\u2212', U'\U0001F600'}) {
        EXPECT_FALSE(to_cp1252(c).has_value()) << static_cast<int>(c);
    }
}

TEST(Cp1252, HighBlockHoldsExactlyTheTwentySevenPrintables) {
    int printable = 0;
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        const char32_t c = from_cp1252(static_cast<unsigned char>(byte));
        // U+FFFD marks a byte without a character. Five of the 32 bytes are unassigned, which
        // leaves 27.
        if (c == 0xFFFD) continue;
        ++printable;
        ASSERT_TRUE(to_cp1252(c).has_value());
        EXPECT_EQ(*to_cp1252(c), byte);
    }
    EXPECT_EQ(printable, 27);
}

TEST(TextRuns, SigmaAndMinusComeFromSymbol) {
    const auto runs = encode_text("\u03A3S \u2212 \u03A3W", Font::helvetica_bold, 9.0);
    // A new run starts at each change of font. In Symbol the byte "S" is the capital sigma, so the
    // same byte means two different characters in the first two runs.
    const std::vector<TextRun> expected = {
        {Font::symbol, 9.0, "S"}, {Font::helvetica_bold, 9.0, "S "},
        {Font::symbol, 9.0, "-"}, {Font::helvetica_bold, 9.0, " "},
        {Font::symbol, 9.0, "S"}, {Font::helvetica_bold, 9.0, "W"},
    };
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(decode_runs(runs), "\u03A3S \u2212 \u03A3W");
}

TEST(TextRuns, WinAnsiCharactersRoundTrip) {
    const std::string text =
        "Kuadran I \u2014 Agresif \u00B7 1\u20134 \u00D7 caf\u00E9\u00A0\u2019";
    const auto runs = encode_text(text, Font::helvetica, 10.0);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(decode_runs(runs), text);
}

TEST(TextRuns, MissingCharactersBecomeQuestionMarksWithADebugLine) {
    utils::setup_logging(utils::LogLevel::debug);
    utils::LogCapture capture;
    const auto runs = encode_text("a\u0151b\U0001F600\xFF", Font::helvetica, 10.0);
    ASSERT_EQ(runs.size(), 1u);
    // One question mark stands for each character and not for each UTF-8 byte: the four bytes of
    // U+1F600 give one, and the invalid byte 0xFF gives one of its own.
    EXPECT_EQ(runs[0].bytes, "a?b??");
    EXPECT_TRUE(capture.contains("U+0151"));
    EXPECT_TRUE(capture.contains("U+1F600"));
    EXPECT_EQ(capture.lines().front().level, utils::LogLevel::debug);
    EXPECT_EQ(capture.lines().front().logger, "tralvo.infrastructure.pdf.text_runs");
}

TEST(TextRuns, SymbolIsNoTextFont) {
    EXPECT_THROW(encode_text("x", Font::symbol, 10.0), std::invalid_argument);
}

TEST(FontMetrics, WidthsComeFromTheStandardFonts) {
    const FontMetrics& metrics = FontMetrics::standard();
    // Widths are in thousandths of the font size. The ten characters add up to 4836 units, and
    // 4836 * 10 / 1000 = 48.36 points.
    EXPECT_NEAR(metrics.width(encode_text("Kekuatan (", Font::helvetica, 10.0)), 48.36, 1e-9);
    EXPECT_EQ(metrics.units(Font::helvetica, "i"), 222);
    EXPECT_EQ(metrics.units(Font::helvetica_bold, "i"), 278);
    EXPECT_EQ(metrics.units(Font::times_roman, "a"), 444);
    EXPECT_EQ(metrics.units(Font::symbol, "S"), 592);
    EXPECT_EQ(metrics.units(Font::symbol, "-"), 549);
    // The no-break space is as wide as a space, the dashes as in the AFM.
    EXPECT_EQ(metrics.units(Font::helvetica, "\xA0"), metrics.units(Font::helvetica, " "));
    EXPECT_EQ(metrics.units(Font::helvetica, "\x96\x97"), 556 + 1000);
    // Runs add up, each at its own size.
    const std::vector<TextRun> runs = {{Font::helvetica, 10.0, "A"}, {Font::symbol, 20.0, "S"}};
    // "A" is 667 units at size 10, so 6.67 points, and the sigma 592 units at size 20, so 11.84.
    EXPECT_NEAR(metrics.width(runs), 6.67 + 11.84, 1e-9);
}

}  // namespace
}  // namespace tralvo::infrastructure::pdf

/*
 * Checks how a Paragraph is wrapped into a TextBlock and how that block is measured, drawn and
 * split. Paragraph::wrap decodes the markup, collapses white space and fills lines up to a width;
 * the block then holds the lines with their runs and widths. The tests decode the runs back to
 * text and compare them with widths from FontMetrics or with positions on a recording canvas.
 */
#include "tralvo/infrastructure/pdf/paragraph.hpp"

#include <gtest/gtest.h>

#include "tralvo/infrastructure/pdf/font_metrics.hpp"
#include "tralvo/infrastructure/pdf/markup.hpp"
#include "tralvo/infrastructure/pdf/recording_canvas.hpp"
#include "tralvo/infrastructure/pdf/text_runs.hpp"
#include "tralvo/text/whitespace.hpp"

namespace tralvo::infrastructure::pdf {
namespace {

std::vector<std::string> line_texts(const TextBlock& block) {
    std::vector<std::string> texts;
    for (const auto& line : block.lines())
        texts.push_back(decode_runs(line.runs));
    return texts;
}

// Measures a text straight from the font metrics, without wrapping, so it can serve as an
// independent check on the widths stored in the lines.
double text_width(const std::string& text, const ParagraphStyle& style) {
    return FontMetrics::standard().width(encode_text(text, style.font, style.font_size));
}

ParagraphStyle body_style() {
    ParagraphStyle style;
    style.font_size = 9.5;
    style.leading = 13.0;
    style.space_before = 4.0;
    style.space_after = 2.0;
    return style;
}

const std::string kStrategy =
    "Memanfaatkan jaringan distribusi yang luas untuk merebut pangsa pasar baru di wilayah "
    "timur, sambil menjaga mutu layanan purna jual dan memperkuat kemitraan dengan pemasok "
    "lokal agar biaya bahan baku tetap terkendali sepanjang tahun anggaran berjalan.";

TEST(ParagraphWrap, FillsEachLineGreedilyWithinTheWidth) {
    const ParagraphStyle style = body_style();
    const Paragraph paragraph(kStrategy + " " + kStrategy, style);
    for (const double width : {492.567, 161.461 - 12.0, 100.0}) {
        const TextBlock block = paragraph.wrap(width);
        const auto texts = line_texts(block);
        ASSERT_GT(texts.size(), 1u) << width;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The width stored with a line must equal that of its decoded text, so white space
            // dropped at a break must not be counted.
            const double measured = text_width(texts[i], style);
            EXPECT_NEAR(block.lines()[i].width, measured, 1e-9);
            EXPECT_LE(measured, width + 1e-9) << texts[i];
            if (i + 1 < texts.size()) {
                // A line is full only if the first word of the next one, with a space before it,
                // would have gone over the width. This is what makes the filling greedy.
                const std::string next_word = text::split(texts[i + 1]).front();
                EXPECT_GT(text_width(texts[i] + " " + next_word, style), width) << texts[i];
            }
        }
        // Joining the lines with single spaces must give back the source. A lost word would show
        // up here, and so would a word cut in two, because of the extra space.
        std::string joined;
        for (const auto& t : texts)
            joined += (joined.empty() ? "" : " ") + t;
        EXPECT_EQ(joined, kStrategy + " " + kStrategy) << width;
    }
}

TEST(ParagraphWrap, CollapsesWhiteSpaceButNotTheNoBreakSpace) {
    const Paragraph paragraph(
        " \t Dibuat:\n\n 5\u2003Januari \r\n&nbsp;\u00B7&nbsp;Faktor:\u00A012  ");
    const auto texts = line_texts(paragraph.wrap(492.567));
    ASSERT_EQ(texts.size(), 1u);
    // The em space U+2003 collapses like any other white space, and spaces at both ends disappear.
    // The ordinary space before the first U+00A0 stays, since the two are not merged.
    EXPECT_EQ(texts[0], "Dibuat: 5 Januari \u00A0\u00B7\u00A0Faktor:\u00A012");
}

TEST(ParagraphWrap, NoBreakSpaceKeepsWordsTogether) {
    ParagraphStyle style;
    // The width is exactly that of the second line, because a no-break space is as wide as a
    // space. A line that fits to the last point must be accepted.
    const double width = text_width("Faktor: 12", style);
    const auto texts = line_texts(Paragraph("Ahli:&nbsp;2 Faktor:&nbsp;12", style).wrap(width));
    EXPECT_EQ(texts, (std::vector<std::string>{"Ahli:\u00A02", "Faktor:\u00A012"}));
}

TEST(ParagraphWrap, SplitsWordsWiderThanTheLine) {
    ParagraphStyle style;  // Helvetica 10: "a" is 5.56 pt
    const std::string word(50, 'a');
    // Eight letters take 44.48 points and nine would take 50.04, just over 50. So the 50 letters
    // give six lines of eight and a rest of two, which shares its line with "y", while "x" stays
    // alone because the long word starts on a new line.
    EXPECT_EQ(line_texts(Paragraph("x " + word + " y", style).wrap(50.0)),
              (std::vector<std::string>{"x", std::string(8, 'a'), std::string(8, 'a'),
                                        std::string(8, 'a'), std::string(8, 'a'),
                                        std::string(8, 'a'), std::string(8, 'a'), "aa y"}));
    // Narrower than one character: one character a line, and no endless loop.
    EXPECT_EQ(Paragraph("abc", style).wrap(1.0).line_count(), 3u);
}

TEST(ParagraphWrap, MarkupTagsAreShownAsText) {
    // Both an escaped and a raw tag are tried. Only entities are decoded, so the angle brackets
    // reach the page in both cases.
    for (const std::string& markup :
         {escape_markup("<b>tebal</b> & co"), std::string("<b>x</b>")}) {
        const auto texts = line_texts(Paragraph(markup).wrap(492.567));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], decode_entities(markup));
    }
}

TEST(ParagraphWrap, EmptyTextHasNoLines) {
    // Text made only of white space counts as empty too, so it takes up no height.
    for (const char* markup : {"", "  \n\t "}) {
        const TextBlock block = Paragraph(markup).wrap(100.0);
        EXPECT_EQ(block.line_count(), 0u);
        EXPECT_EQ(block.height(), 0.0);
    }
}

TEST(TextBlockDraw, AlignsEachLineAndStepsByLeading) {
    ParagraphStyle style = body_style();
    style.text_color = hex_color("#6c6c8a");
    const std::string markup = "Satu dua tiga empat lima enam tujuh delapan sembilan sepuluh";
    for (const Alignment alignment : {Alignment::left, Alignment::centre, Alignment::right}) {
        style.alignment = alignment;
        const TextBlock block = Paragraph(markup, style).wrap(120.0);
        ASSERT_EQ(block.line_count(), 3u);
        EXPECT_DOUBLE_EQ(block.height(), 3 * 13.0);

        RecordingCanvas canvas;
        canvas.page_begin(595.0, 842.0);
        // The y of 200 is the block's bottom edge. Three lines of 13 points put its top at 239,
        // and the baselines lie at 229.5, 216.5 and 203.5.
        block.draw(canvas, 100.0, 200.0, 120.0);
        canvas.page_end();
        const auto texts = canvas.pages()[0].all<RecordedText>();
        ASSERT_EQ(texts.size(), 3u);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const double w = block.lines()[i].width;
            const double expected_x = alignment == Alignment::left     ? 100.0
                                      : alignment == Alignment::centre ? 100.0 + (120.0 - w) / 2
                                                                       : 100.0 + 120.0 - w;
            EXPECT_DOUBLE_EQ(texts[i].x, expected_x);
            EXPECT_DOUBLE_EQ(texts[i].y, 200.0 + 39.0 - 9.5 - 13.0 * static_cast<double>(i));
            EXPECT_EQ(texts[i].fill, style.text_color);
        }
    }
}

TEST(TextBlockSplit, CutsBetweenLinesAndDropsTheRestsSpaceBefore) {
    const TextBlock block = Paragraph(kStrategy, body_style()).wrap(100.0);
    ASSERT_GT(block.line_count(), 5u);
    // Only whole lines count, and the style's space before of 4 is not included: 39 points hold
    // three lines, 38.99 only two. The result never exceeds the number of lines in the block.
    EXPECT_EQ(block.lines_fitting(3 * 13.0), 3u);
    EXPECT_EQ(block.lines_fitting(3 * 13.0 - 0.01), 2u);
    EXPECT_EQ(block.lines_fitting(12.9), 0u);
    EXPECT_EQ(block.lines_fitting(1e6), block.line_count());

    const auto [head, tail] = block.split_at(3);
    EXPECT_EQ(head.line_count(), 3u);
    EXPECT_EQ(tail.line_count(), block.line_count() - 3);
    EXPECT_EQ(head.style().space_before, 4.0);
    EXPECT_EQ(tail.style().space_before, 0.0);
    EXPECT_EQ(tail.style().space_after, 2.0);
    EXPECT_EQ(decode_runs(tail.lines()[0].runs), decode_runs(block.lines()[3].runs));

    const auto [tail_head, tail_rest] = tail.split_at(2);
    EXPECT_EQ(decode_runs(tail_rest.lines()[0].runs), decode_runs(block.lines()[5].runs));
}

}  // namespace
}  // namespace tralvo::infrastructure::pdf

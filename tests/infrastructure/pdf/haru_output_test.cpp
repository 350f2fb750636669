/*
 * Renders stories to real PDF bytes and reads them back with the Poppler command line tools, which
 * shows that text, document info, page size and fonts survive the way through libharu. The first
 * test lays out the same story on a recording canvas as well, so both outputs must agree on the
 * page count. The last two tests drive HaruCanvas directly and check the order of calls it accepts
 * and the errors it throws.
 */
#include <gtest/gtest.h>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/pdf/pdf_document.hpp"
#include "tralvo/infrastructure/pdf/recording_canvas.hpp"

#include "support/pdf/poppler.hpp"

namespace tralvo::infrastructure::pdf {
namespace {

using test_support::TempDir;
using test_support::pdf::run_tool;

const PageGeometry kGeometry = PageGeometry::a4(1.6 * kCm);

// Matches the footer callback that layout_story and render_pdf take, and runs once for each page.
// The saved state keeps the grey fill from colouring the page content that follows.
void footer(Canvas& canvas, const PageContext& page) {
    canvas.save_state();
    canvas.fill_rgb(hex_color("#6c6c8a"));
    draw_string(canvas, page.geometry.left_margin, 22.677, "Tralvo \u00B7 Laporan Analisis SWOT",
                Font::helvetica, 8.0, TextAnchor::start);
    draw_string(canvas, page.geometry.page_width - page.geometry.right_margin, 22.677,
                "Halaman " + std::to_string(page.page_number), Font::helvetica, 8.0,
                TextAnchor::end);
    canvas.restore_state();
}

// Every facility of the engine once: styled paragraphs, a spacer, a long
// zebra table with a repeated header, and a drawing.
Story sample_story() {
    ParagraphStyle title;
    title.font = Font::helvetica_bold;
    title.font_size = 20.0;
    title.leading = 24.0;
    title.alignment = Alignment::centre;
    ParagraphStyle meta;
    meta.font_size = 9.0;
    meta.leading = 13.0;
    ParagraphStyle header;
    header.font = Font::helvetica_bold;
    header.font_size = 8.5;
    header.leading = 11.0;
    header.text_color = kWhite;
    // Copying the header style keeps its size of 8.5 and leading of 11, so only the font and the
    // colour have to be set again.
    ParagraphStyle cell = header;
    cell.font = Font::helvetica;
    cell.text_color = kBlack;

    Drawing map(260.0, 260.0);
    // The square covers the upper right quarter of the 260 point drawing, from 130 to 260 both
    // ways. The label below is centred at x = 195, the middle of that span.
    map.add(Rect{130.0, 130.0, 130.0, 130.0, hex_color("#10b981")});
    map.add(String{195.0, 185.0, "Agresif", Font::times_roman, 8.0, kWhite, TextAnchor::middle});
    map.add(Line{130.0, 0.0, 130.0, 260.0, hex_color("#1a1a2e"), 0.7, {3, 3}});
    map.add(Circle{223.17, 211.52, 6.0, hex_color("#111827"), kWhite, 1.5});

    std::vector<std::vector<Cell>> rows = {
        {Cell(Paragraph("Kode", header)),
         Cell(Paragraph("SO \u2014 Agresif (Kekuatan \u00D7 Peluang)", header))}};
    // With the header this makes 91 rows, enough for the table to run on to page 3. The test
    // counts on exactly three pages and looks for "Faktor 90" as proof that the last row was
    // drawn.
    for (int i = 1; i <= 90; ++i) {
        rows.push_back(
            {Cell(Paragraph("S", cell)), Cell(Paragraph("Faktor " + std::to_string(i), cell))});
    }
    const TableStyle style = {
        BackgroundCommand{{0, 0, -1, 0}, hex_color("#86198f")},
        GridCommand{{}, 0.5, hex_color("#d1d1d9")},
        VAlignCommand{{}, VAlign::middle},
        RowBackgroundsCommand{{0, 1, -1, -1}, {kWhite, hex_color("#faf5fc")}},
    };
    const double w = kGeometry.text_width();
    // Paragraph text is markup, so a literal ampersand or angle bracket is written as an entity
    // here, while the title passed to render_pdf is plain text.
    return {
        Paragraph("A &amp; B &lt;C&gt;", title),
        Paragraph(
            "Dibuat: 5 Januari 2026, 09:07 &nbsp;\u00B7&nbsp; Skala: 1\u20134 (baku IFAS/EFAS)",
            meta),
        Spacer{1.0, 10.0},
        Table({{Cell(map)}}, {260.0}, {AlignCommand{{}, Alignment::centre}}),
        Paragraph("Posisi (X, Y) = (+0,6667, +0,5833) \u00B7 Kuadran I \u2014 Agresif (SO)", meta),
        Paragraph("Sumbu X = \u03A3S \u2212 \u03A3W (internal), sumbu Y = \u03A3O \u2212 \u03A3T "
                  "(eksternal).",
                  meta),
        Table(std::move(rows), {0.2 * w, 0.8 * w}, style, 1),
    };
}

TEST(HaruOutput, ThreePagesWhoseTextAndInfoExtractAsWritten) {
    const Story story = sample_story();
    RecordingCanvas recorded;
    ASSERT_EQ(layout_story(story, kGeometry, recorded, footer), 3);

    const std::string bytes =
        render_pdf(story, kGeometry, {"Laporan SWOT \u2014 A & B <C>", "Tralvo"}, footer);
    ASSERT_TRUE(bytes.starts_with("%PDF-"));
    // The directory object has to stay alive until the last tool has read the file.
    const TempDir dir;
    const std::string file = dir.write("laporan.pdf", bytes).string();

    const std::string info = run_tool({"pdfinfo", file});
    EXPECT_NE(info.find("Title:           Laporan SWOT \u2014 A & B <C>\n"), std::string::npos)
        << info;
    EXPECT_NE(info.find("Author:          Tralvo\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
    EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;

    // The final "-" sends the text to standard output, and -layout keeps the words of a line side
    // by side as on the page.
    const std::string text = run_tool({"pdftotext", "-layout", file, "-"});
    // The strings with a sigma or a minus sign mix Symbol and Helvetica runs. Finding them whole
    // shows that the Symbol bytes extract as the right Unicode characters and that neighbouring
    // runs join without a gap.
    for (const char* expected : {
             "A & B <C>",
             "Posisi (X, Y) = (+0,6667, +0,5833) \u00B7 Kuadran I \u2014 Agresif (SO)",
             "\u03A3S \u2212 \u03A3W",
             "\u03A3O \u2212 \u03A3T",
             "SO \u2014 Agresif (Kekuatan \u00D7 Peluang)",
             "1\u20134 (baku IFAS/EFAS)",
             "Agresif",
             "Faktor 90",
             "Tralvo \u00B7 Laporan Analisis SWOT",
             "Halaman 3",
         }) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
    // The table's header stands on every page.
    std::size_t headers = 0;
    // Each round searches from one character past the last match, since starting at the match
    // itself would find it again for ever.
    for (std::size_t at = 0; (at = text.find("Kekuatan \u00D7 Peluang", at)) != std::string::npos;
         ++at) {
        ++headers;
    }
    EXPECT_EQ(headers, 3u);

    const std::string fonts = run_tool({"pdffonts", file});
    // The space after each name matters: without it "Helvetica" would also be found inside
    // "Helvetica-Bold".
    for (const char* font : {"Helvetica ", "Helvetica-Bold ", "Times-Roman ", "Symbol "}) {
        EXPECT_NE(fonts.find(font), std::string::npos) << font << "\n" << fonts;
    }
    // pdffonts prints yes or no in its columns for embedded, subset and Unicode map, so a yes in
    // any of them fails this check.
    EXPECT_EQ(fonts.find(" yes "), std::string::npos) << "a font is embedded:\n" << fonts;
}

TEST(HaruOutput, CharactersBeyondTheBasicPlaneAreLeftOutOfTheInfo) {
    const std::string bytes =
        render_pdf({}, kGeometry, {"Laporan SWOT \u2014 Proyek \U0001F600!", "Tralvo"}, nullptr);
    const TempDir dir;
    const std::string info = run_tool({"pdfinfo", dir.write("a.pdf", bytes).string()});
    // The emoji vanishes without a substitute, so the space before it and the exclamation mark
    // after it end up side by side.
    EXPECT_NE(info.find("Title:           Laporan SWOT \u2014 Proyek !\n"), std::string::npos)
        << info;
}

TEST(HaruOutput, LibharuErrorsThrowAtTheFailingCall) {
    HaruCanvas canvas({"t", "a"});
    EXPECT_THROW(canvas.line(0, 0, 1, 1), std::logic_error);  // no page yet
    canvas.page_begin(100.0, 100.0);
    canvas.line_width(1.0);
    // The positive width just before shows that the call itself works on an open page. The
    // negative one must throw at once, with libharu's error and detail codes in the message,
    // rather than later in finish().
    try {
        canvas.line_width(-1.0);
        FAIL() << "no error";
    } catch (const domain::AppError& e) {
        EXPECT_STREQ(e.what(), "Laporan PDF gagal dibuat (kode libharu 0x1056/0)");
    }
    // The explicit length 3 keeps the zero byte and the "b", as a string built from the literal
    // alone would stop at "a". libharu takes C strings, so such text would be cut short on the
    // page.
    EXPECT_THROW(canvas.text(0, 0, {TextRun{Font::helvetica, 10.0, std::string("a\0b", 3)}}),
                 std::invalid_argument);
}

TEST(HaruOutput, FinishingTwiceIsAMistake) {
    HaruCanvas canvas({"t", "a"});
    canvas.page_begin(100.0, 100.0);
    canvas.page_end();
    // The first call hands out the document's bytes and closes the canvas, after which neither
    // another finish() nor a new page is accepted.
    EXPECT_FALSE(canvas.finish().empty());
    EXPECT_THROW(canvas.finish(), std::logic_error);
    EXPECT_THROW(canvas.page_begin(100.0, 100.0), std::logic_error);
}

}  // namespace
}  // namespace tralvo::infrastructure::pdf

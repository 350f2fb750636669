/*
 * Tests the top of the report in two ways: by the kinds of elements the header and summary
 * builders return, and by the texts and positions recorded once those elements are laid out on a
 * page. Header tests start from a project, summary tests from a result put together by hand. The
 * recorded footer texts come before the content, so indexes into a page's texts begin at 2.
 */
#include "tralvo/infrastructure/exporters/pdf_report_header.hpp"

#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/infrastructure/exporters/pdf_report_summary.hpp"

#include "report_fixture.hpp"

namespace tralvo::infrastructure::exporters::testing {
namespace {

using pdf::Paragraph;
using pdf::Spacer;

// In UTF-8 this is two bytes, unlike a plain blank, so the two do not compare equal although they
// look the same in a failure message.
const std::string kNbsp = "\u00A0";

// The default time lets tests that do not care about the date leave it out.
std::vector<pdf::Element> header_of(const domain::Project& project,
                                    std::tm created = report_time()) {
    return pdf_report::header(project, pdf_report::styles(), created);
}

// The element kinds of a section, as P (paragraph), S<height> or T (table).
std::vector<std::string> shape_of(const std::vector<pdf::Element>& elements) {
    // An element holds one kind at a time, so each adds at most one entry and the list keeps the
    // order of the section. Drawings are listed as D.
    std::vector<std::string> kinds;
    for (const pdf::Element& e : elements) {
        if (std::holds_alternative<Paragraph>(e)) kinds.push_back("P");
        if (const auto* s = std::get_if<Spacer>(&e)) {
            // The cast drops any fraction and keeps the text short: a height of 10.0 gives "S10",
            // where to_string on the double would give "S10.000000".
            kinds.push_back("S" + std::to_string(static_cast<int>(s->height)));
        }
        if (std::holds_alternative<pdf::Table>(e)) kinds.push_back("T");
        if (std::holds_alternative<pdf::Drawing>(e)) kinds.push_back("D");
    }
    return kinds;
}

TEST(ReportHeader, TitleSubtitleAndMetaLineAsTheReaderSeesThem) {
    const Snapshot sample = sample_snapshot();
    const auto pages = lay_out(header_of(*sample.project));
    ASSERT_EQ(pages.size(), 1u);
    const auto texts = page_texts(pages[0]);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[2], "Contoh \u2014 Analisis SWOT (Data Contoh)");  // after the footer's two
    EXPECT_EQ(texts[3], "Laporan Analisis SWOT Kuantitatif \u00B7 IFAS / EFAS");
    // Each dot has a no-break space on both sides and a plain blank beyond it, so a line may break
    // at the blanks but the dot keeps its spaces.
    EXPECT_EQ(texts[4], "Dibuat: 5 Januari 2026, 09:07 " + kNbsp + "\u00B7" + kNbsp +
                            " Faktor: 12 " + kNbsp + "\u00B7" + kNbsp + " Ahli: 2 " + kNbsp +
                            "\u00B7" + kNbsp + " Skala: 1\u20134 (baku IFAS/EFAS)");

    // The title is centred on the frame in the primary colour.
    const RecordedText* title = find_text(pages[0], texts[2]);
    const double centre = pdf_report::PAGE.inner_left() + pdf_report::PAGE.inner_width() / 2.0;
    // Half the measured width is added to the left edge, so the check holds for any title length,
    // provided the width is measured with the title's own font and size.
    EXPECT_NEAR(title->x + title->width() / 2.0, centre, 1e-6);
    EXPECT_EQ(title->fill, pdf::hex_color("#86198f"));
    EXPECT_EQ(title->runs.front().font, pdf::Font::helvetica_bold);
    EXPECT_EQ(title->runs.front().size, 20.0);
}

TEST(ReportHeader, CreationTextHasNoLeadingZeroOnTheDayButTwoDigitTimes) {
    // The day is written as it is while hour and minute are padded to two digits: 1 March at 9:05
    // reads "1 Maret 2026, 09:05".
    EXPECT_EQ(pdf_report::creation_text(report_time(2026, 3, 1, 9, 5)), "1 Maret 2026, 09:05");
    EXPECT_EQ(pdf_report::creation_text(report_time(2025, 12, 31, 23, 59)),
              "31 Desember 2025, 23:59");
    EXPECT_EQ(pdf_report::creation_text(report_time(2026, 8, 17, 0, 0)), "17 Agustus 2026, 00:00");
}

TEST(ReportHeader, DescriptionOnlyWhenItHoldsMoreThanWhiteSpace) {
    const struct {
        const char* description;
        std::vector<std::string> shape;
    } cases[] = {
        {"", {"P", "P", "P", "S10"}},
        {" \t\n ", {"P", "P", "P", "S10"}},
        {"Ada isinya", {"P", "P", "P", "S4", "P", "S10"}},
    };
    for (const auto& c : cases) {
        domain::Project project = project_of(0);
        // Setting the field directly lets white space alone reach the header, which must then
        // leave out both the paragraph and the 4-point gap before it: the shape stays P P P S10.
        project.description = c.description;  // as stored, not trimmed
        EXPECT_EQ(shape_of(header_of(project)), c.shape) << '"' << c.description << '"';
    }
}

TEST(ReportHeader, UserTextsShowAsTypedAndLineBreaksAreSpaces) {
    domain::Project project = project_of(0, "A & B <C>");
    project.description = "Baris satu\nbaris <b>dua</b> & tiga";
    const auto pages = lay_out(header_of(project));
    const auto texts = page_texts(pages[0]);
    EXPECT_EQ(texts[2], "A & B <C>");
    // The line break becomes one blank, and the <b> tags show as characters instead of switching
    // to bold.
    EXPECT_NE(find_text(pages[0], "Baris satu baris <b>dua</b> & tiga"), nullptr);
    EXPECT_NE(texts[4].find("Faktor: 0 "), std::string::npos);
    EXPECT_NE(texts[4].find("Ahli: 0 "), std::string::npos);
}

TEST(ReportSummary, TotalsBesideThePositionBoxAtTheGivenWidths) {
    const double w = pdf_report::PAGE.text_width();
    const auto section = pdf_report::summary(result_at(2.0 / 3.0, -0.25), w, pdf_report::styles());
    ASSERT_EQ(shape_of(section), (std::vector<std::string>{"P", "T", "S8"}));
    const auto& layout = std::get<pdf::Table>(section[1]);
    ASSERT_EQ(layout.col_widths().size(), 3u);
    // The three widths are 64, 4 and 32 percent of the text width: of 504.567 points that is
    // 322.923, 20.183 and 161.461, which together fill the line.
    EXPECT_NEAR(layout.col_widths()[0], 322.923, 1e-3);
    EXPECT_NEAR(layout.col_widths()[1], 20.183, 1e-3);
    EXPECT_NEAR(layout.col_widths()[2], 161.461, 1e-3);
    const auto& cells = layout.rows().at(0);
    // The inner tables are cell contents held by shared pointer. std::get throws if a cell holds
    // something else, which fails the test.
    const auto& totals = *std::get<std::shared_ptr<const pdf::Table>>(cells[0].content());
    const auto& box = *std::get<std::shared_ptr<const pdf::Table>>(cells[2].content());
    // The totals table splits its 322.923 points into 211.918 for labels and 111.005 for values,
    // so it fills its cell exactly.
    EXPECT_NEAR(totals.col_widths()[0], 211.918, 1e-3);
    EXPECT_NEAR(totals.col_widths()[1], 111.005, 1e-3);
    EXPECT_NEAR(box.width(), 161.461, 1e-3);
}

TEST(ReportSummary, RowsReadLabelThenFormattedValue) {
    // The X and Y given here are not the differences of the totals: 19/12 - 2.5 would be -0.9167,
    // yet X is -0.25. A summary that calculated them again, instead of showing the stored values,
    // would fail below.
    const domain::SwotResult result({}, 19.0 / 12.0, 2.5, 0.5, 0.25, 19.0 / 12.0 + 2.5, 0.75, -0.25,
                                    2.0 / 3.0, domain::Quadrant::TURN_AROUND);
    const auto pages =
        lay_out(pdf_report::summary(result, pdf_report::PAGE.text_width(), pdf_report::styles()));
    const auto texts = page_texts(pages[0]);
    // Reading order within the layout: each table row left to right.
    auto at = [&](const std::string& t) {
        // A missing text gives an index equal to the number of texts, so the labels in the next
        // loop are checked before their neighbours are read.
        return std::find(texts.begin(), texts.end(), t) - texts.begin();
    };
    for (const char* label : {"Kelemahan (\u03A3W)", "IFAS (\u03A3S + \u03A3W)",
                              "X (\u03A3S \u2212 \u03A3W)", "Y (\u03A3O \u2212 \u03A3T)"}) {
        ASSERT_LT(at(label), static_cast<long>(texts.size())) << label;
    }
    // The value is the text right after its label because a row is recorded left to right. Totals
    // have four decimals, a decimal comma and no plus sign; X and Y below carry their sign.
    EXPECT_EQ(texts[at("Kekuatan (\u03A3S)") + 1], "1,5833");
    EXPECT_EQ(texts[at("Kelemahan (\u03A3W)") + 1], "2,5000");
    EXPECT_EQ(texts[at("IFAS (\u03A3S + \u03A3W)") + 1], "4,0833");
    EXPECT_EQ(texts[at("EFAS (\u03A3O + \u03A3T)") + 1], "0,7500");
    EXPECT_EQ(texts[at("X (\u03A3S \u2212 \u03A3W)") + 1], "-0,2500");
    EXPECT_EQ(texts[at("Y (\u03A3O \u2212 \u03A3T)") + 1], "+0,6667");
}

TEST(ReportSummary, BoxShowsTheQuadrantTheResultCarries) {
    // Numbers of quadrant I, but the result says IV: the box follows the result.
    const domain::SwotResult result({}, 1.0, 0.0, 1.0, 0.0, 1.0, 1.0, 1.0, 1.0,
                                    domain::Quadrant::DEFENSIF);
    const auto pages =
        lay_out(pdf_report::summary(result, pdf_report::PAGE.text_width(), pdf_report::styles()));
    const RecordedText* label = find_text(pages[0], "Defensif (WT)");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->runs.front().font, pdf::Font::helvetica_bold);
    EXPECT_EQ(label->runs.front().size, 13.0);
    EXPECT_NE(find_text(pages[0], "Rekomendasi utama: WT"), nullptr);
    // The advice wraps over several lines and is the last thing on the page, so the last recorded
    // text is only its tail. That is why the check is ends_with and not equality.
    const std::string advice = page_texts(pages[0]).back();
    EXPECT_TRUE(std::string(domain::strategy_advice(domain::Quadrant::DEFENSIF)).ends_with(advice))
        << advice;
}

}  // namespace
}  // namespace tralvo::infrastructure::exporters::testing

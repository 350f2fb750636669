/*
 * Lays out whole reports and inspects the recorded pages instead of a PDF file. A project with 120
 * factors forces several pages for the footer checks, while the sample project serves for section
 * order, margins and text styles. Positions are in points from the bottom-left corner, so a larger
 * y is higher on the page.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report_fixture.hpp"

namespace tralvo::infrastructure::exporters::testing {
namespace {

TEST(ReportPages, EveryPageCarriesTheRuleAndBothFooterTexts) {
    const domain::Project project = project_of(120);
    const auto pages = lay_out_report(project, calculate(project));
    // With a single page the loop could not show that the footer repeats and that its number
    // counts up.
    ASSERT_GE(pages.size(), 3u);
    const auto& page = pdf_report::PAGE;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_NEAR(pages[p].width, 595.276, 1e-3);
        EXPECT_NEAR(pages[p].height, 841.89, 1e-2);

        // Tables and the map may add lines of their own; the footer's rule is the first one
        // recorded on a page. If a page has no line, at() throws and the test fails.
        const pdf::Line rule = pages[p].all<pdf::Line>().at(0);
        EXPECT_NEAR(rule.x1, 45.354, 1e-3);
        EXPECT_NEAR(rule.x2, 549.921, 1e-3);
        EXPECT_NEAR(rule.y1, 31.181, 1e-3);
        EXPECT_EQ(rule.y2, rule.y1);
        EXPECT_EQ(rule.width, 0.5);
        EXPECT_EQ(rule.stroke, pdf::hex_color("#d1d1d9"));

        const RecordedText* name = find_text(pages[p], "Tralvo \u00B7 Laporan Analisis SWOT");
        const RecordedText* number = find_text(pages[p], "Halaman " + std::to_string(p + 1));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(number, nullptr);
        EXPECT_NEAR(name->x, page.left_margin, 1e-9);
        EXPECT_NEAR(name->y, 22.677, 1e-3);
        // The number is aligned by its right end, so "Halaman 10" starts further left than
        // "Halaman 9" but ends at the same margin.
        EXPECT_NEAR(number->x + number->width(), page.page_width - page.right_margin, 1e-9);
        EXPECT_EQ(number->y, name->y);
        for (const RecordedText* t : {name, number}) {
            EXPECT_EQ(t->fill, pdf::hex_color("#6c6c8a"));
            EXPECT_EQ(t->runs.front().font, pdf::Font::helvetica);
            EXPECT_EQ(t->runs.front().size, 8.0);
        }
    }
}

TEST(ReportPages, SectionsFollowInOrderAndContentStaysInsideTheFrame) {
    const Snapshot sample = sample_snapshot();
    const auto pages = lay_out_report(*sample.project, sample.result);
    const auto texts = all_texts(pages);
    std::size_t at = 0;
    for (const char* heading : {"Contoh \u2014 Analisis SWOT (Data Contoh)", "Ringkasan Hasil",
                                "Peta Kuadran", "Skor Tiap Faktor", "Rumusan Strategi"}) {
        // Looks for a whole text equal to the heading, starting from the previous heading's index,
        // so a heading that stands before its predecessor is not found.
        const auto found = std::find(texts.begin() + at, texts.end(), heading);
        ASSERT_NE(found, texts.end()) << heading;
        at = found - texts.begin();
    }
    const auto& g = pdf_report::PAGE;
    for (const RecordedPage& page : pages) {
        for (const RecordedText& t : page.all<RecordedText>()) {
            // The footer's baseline, about 22.7 points up, lies below the bottom margin on
            // purpose, so texts down there are left out of the frame checks.
            if (t.y < g.bottom_margin) continue;  // the footer
            EXPECT_GE(t.x, g.left_margin - 1e-6) << t.text();
            // The small allowance takes up rounding when right-aligned text ends exactly on the
            // margin.
            EXPECT_LE(t.x + t.width(), g.page_width - g.right_margin + 1e-6) << t.text();
            EXPECT_LE(t.y, g.page_height - g.top_margin) << t.text();
        }
    }
}

TEST(ReportPages, EachKindOfTextWearsItsStyle) {
    const Snapshot sample = sample_snapshot();
    const auto pages = lay_out_report(*sample.project, sample.result);
    const pdf::Color primary = pdf::hex_color("#86198f");
    const pdf::Color muted = pdf::hex_color("#6c6c8a");
    const struct {
        // The start of a text is enough to find it, which also suits paragraphs whose later words
        // wrap to another line.
        const char* starts;
        pdf::Font font;
        double size;
        pdf::Color color;
    } cases[] = {
        {"Contoh \u2014 Analisis", pdf::Font::helvetica_bold, 20.0, primary},            // title
        {"Laporan Analisis SWOT Kuantitatif", pdf::Font::helvetica, 11.0, muted},        // subtitle
        {"Dibuat: ", pdf::Font::helvetica, 9.0, muted},                                  // meta
        {"Ringkasan Hasil", pdf::Font::helvetica_bold, 13.0, primary},                   // heading
        {"Proyek contoh berisi", pdf::Font::helvetica, 9.5, pdf::hex_color("#1a1a2e")},  // body
        {"Sumbu X", pdf::Font::helvetica, 8.5, muted},                                   // small
        {"Agresif (SO)", pdf::Font::helvetica_bold, 13.0, primary},     // big value
        {"Kekuatan (", pdf::Font::helvetica, 8.5, pdf::kBlack},         // cell
        {"1,5833", pdf::Font::helvetica, 8.5, pdf::kBlack},             // cell
        {"Total Skor", pdf::Font::helvetica_bold, 8.5, pdf::kWhite},    // cell header
        {"1. ", pdf::Font::helvetica, 9.5, pdf::hex_color("#1a1a2e")},  // strategy
    };
    for (const auto& c : cases) {
        const RecordedText* found = find_starting(pages, c.starts);
        // A missing text is reported by the check after this block, and the guard keeps the loop
        // going so that the remaining styles are still tested.
        if (found != nullptr) {
            // Font and size belong to a run, and only the first run is compared; the colour
            // belongs to the whole text.
            EXPECT_EQ(found->runs.front().font, c.font) << c.starts;
            EXPECT_EQ(found->runs.front().size, c.size) << c.starts;
            EXPECT_EQ(found->fill, c.color) << c.starts;
        }
        EXPECT_NE(found, nullptr) << c.starts;
    }
}

}  // namespace
}  // namespace tralvo::infrastructure::exporters::testing

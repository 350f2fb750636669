#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report_fixture.hpp"

namespace tralvo::infrastructure::exporters::testing {
namespace {

TEST(ReportPages, EveryPageCarriesTheRuleAndBothFooterTexts) {
    const domain::Project project = project_of(120);
    const auto pages = lay_out_report(project, calculate(project));
    ASSERT_GE(pages.size(), 3u);
    const auto& page = pdf_report::PAGE;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_NEAR(pages[p].width, 595.276, 1e-3);
        EXPECT_NEAR(pages[p].height, 841.89, 1e-2);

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
        const auto found = std::find(texts.begin() + at, texts.end(), heading);
        ASSERT_NE(found, texts.end()) << heading;
        at = found - texts.begin();
    }
    const auto& g = pdf_report::PAGE;
    for (const RecordedPage& page : pages) {
        for (const RecordedText& t : page.all<RecordedText>()) {
            if (t.y < g.bottom_margin) continue;  // the footer
            EXPECT_GE(t.x, g.left_margin - 1e-6) << t.text();
            EXPECT_LE(t.x + t.width(), g.page_width - g.right_margin + 1e-6) << t.text();
            EXPECT_LE(t.y, g.page_height - g.top_margin) << t.text();
        }
    }
}

}  // namespace
}  // namespace tralvo::infrastructure::exporters::testing

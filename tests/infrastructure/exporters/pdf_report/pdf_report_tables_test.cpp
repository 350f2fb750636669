/*
 * Checks the score table and the strategies section of the PDF report. Most tests build a small
 * project, lay the story out on a recording canvas and compare the recorded texts, fills and
 * positions; a few inspect the story's elements directly, where the number and kind of parts
 * matter more than their place on the page. In the recorded order a page's two footer lines come
 * before its content, so the expected lists start with them and content indexes are shifted by
 * two.
 */
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_scores.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_strategies.hpp"

#include "report_fixture.hpp"

namespace tralvo::infrastructure::exporters::testing {
namespace {

using pdf::Rect;

// Goes to the section builders and into the expected column edges alike, so the expectations
// follow a change of the page margins.
const double kWidth = pdf_report::PAGE.text_width();
// Fill of the score table's header row and also of the WT title bar.
const pdf::Color kPrimary = pdf::hex_color("#86198f");
const pdf::Color kZebra = pdf::hex_color("#faf5fc");

// Lays out the score table alone, so its heading is the first content of page 1.
std::vector<RecordedPage> scores_of(const domain::Project& project,
                                    const domain::SwotResult& result) {
    return lay_out(pdf_report::score_table(project, result, kWidth, pdf_report::styles()));
}

std::vector<RecordedPage> strategies_of(const domain::Project& project) {
    return lay_out(pdf_report::strategies(project, kWidth, pdf_report::styles()));
}

// Which kind of command each entry of a table style is.
std::vector<std::string> command_kinds(const pdf::TableStyle& style) {
    std::vector<std::string> kinds;
    for (const auto& command : style) {
        // A kind of command not named here becomes "OTHER" instead of breaking the build, so a new
        // kind in cell_style shows up as a differing list.
        kinds.push_back(std::visit(
            [](const auto& c) -> std::string {
                using T = std::decay_t<decltype(c)>;
                // c is a const reference, so T must be the decayed type; with the bare decltype
                // none of these comparisons would match.
                if constexpr (std::is_same_v<T, pdf::BackgroundCommand>) return "BACKGROUND";
                if constexpr (std::is_same_v<T, pdf::GridCommand>) return "GRID";
                if constexpr (std::is_same_v<T, pdf::VAlignCommand>) return "VALIGN";
                if constexpr (std::is_same_v<T, pdf::PaddingCommand>) return "PADDING";
                if constexpr (std::is_same_v<T, pdf::RowBackgroundsCommand>)
                    return "ROWBACKGROUNDS";
                return "OTHER";
            },
            command));
    }
    return kinds;
}

TEST(ReportCellStyle, HeaderAndZebraRowsOnlyWhenAsked) {
    using V = std::vector<std::string>;
    // The commands shared by all three variants. The lists are compared in order: the header's
    // BACKGROUND has to come before these and ROWBACKGROUNDS after them.
    const V common{"GRID", "VALIGN", "PADDING", "PADDING", "PADDING", "PADDING"};
    V both{"BACKGROUND"};
    both.insert(both.end(), common.begin(), common.end());
    both.push_back("ROWBACKGROUNDS");
    V header_only{"BACKGROUND"};
    header_only.insert(header_only.end(), common.begin(), common.end());

    // Without options both the header and the zebra rows are on.
    EXPECT_EQ(command_kinds(pdf_report::cell_style("#86198f")), both);
    EXPECT_EQ(command_kinds(pdf_report::cell_style("#86198f", {.header = true, .zebra = false})),
              header_only);
    // Zebra has no effect without a header: neither BACKGROUND nor ROWBACKGROUNDS is expected.
    EXPECT_EQ(command_kinds(pdf_report::cell_style("#86198f", {.header = false, .zebra = true})),
              common);
}

TEST(ReportNumbers, FourDecimalsWithACommaAndOptionallyAlwaysASign) {
    // Edge cases: -0.00001 rounds to zero but keeps its minus, while 0.0 gets a plus in the signed
    // form. 0.00015 has no exact binary form and is stored slightly below the half, so it rounds
    // down to 0,0001. Thousands are not grouped.
    const struct {
        double value;
        const char* plain;
        const char* with_sign;
    } cases[] = {
        {2.5, "2,5000", "+2,5000"},       {19.0 / 12.0, "1,5833", "+1,5833"},
        {-0.25, "-0,2500", "-0,2500"},    {12345.678, "12345,6780", "+12345,6780"},
        {2.0 / 3.0, "0,6667", "+0,6667"}, {0.0, "0,0000", "+0,0000"},
        {-0.00001, "-0,0000", "-0,0000"}, {0.00015, "0,0001", "+0,0001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pdf_report::num(c.value), c.plain) << c.value;
        EXPECT_EQ(pdf_report::signed_num(c.value), c.with_sign) << c.value;
    }
}

TEST(ReportScoreTable, RowsKeepTheResultOrderWithFormattedNumbers) {
    // The categories run W, S, W, so a table that sorted or grouped its rows by category would
    // fail the comparison.
    const domain::Project project("p", "Urutan", "", domain::RatingScale::SKALA_1_4,
                                  domain::AggregationMethod::ARITMATIK,
                                  domain::WeightInputMode::RELATIF,
                                  {domain::Factor("a", "W", "Biaya tinggi"),
                                   domain::Factor("b", "S", "Merek <b>kuat</b> & dikenal"),
                                   domain::Factor("c", "W", "SDM terbatas")});
    // Written out by hand so that no calculation is involved. The numbers agree with each other: a
    // scores 1/6 * 2 = 1/3, c scores 5/6 * 1 = 5/6, and together they give the weakness total of
    // 7/6.
    const domain::SwotResult result(
        {domain::FactorScore("a", domain::FactorCategory::WEAKNESS, 1.0 / 6.0, 2.0, 1.0 / 3.0),
         domain::FactorScore("b", domain::FactorCategory::STRENGTH, 1.0, 3.5, 3.5),
         domain::FactorScore("c", domain::FactorCategory::WEAKNESS, 5.0 / 6.0, 1.0, 5.0 / 6.0)},
        3.5, 7.0 / 6.0, 0.0, 0.0, 3.5 + 7.0 / 6.0, 0.0, 3.5 - 7.0 / 6.0, 0.0,
        domain::Quadrant::AGRESIF);
    const auto pages = scores_of(project, result);
    const auto texts = page_texts(pages[0]);
    const std::vector<std::string> expected{
        "Tralvo \u00B7 Laporan Analisis SWOT",
        "Halaman 1",
        "Skor Tiap Faktor",
        "Kode",
        "Kategori",
        "Faktor",
        "Bobot",
        "Rating",
        "Skor",
        "W",
        "Kelemahan",
        "Biaya tinggi",
        "0,1667",
        "2,0000",
        "0,3333",
        "S",
        "Kekuatan",
        "Merek <b>kuat</b> & dikenal",
        "1,0000",
        "3,5000",
        "3,5000",
        "W",
        "Kelemahan",
        "SDM terbatas",
        "0,8333",
        "1,0000",
        "0,8333",
    };
    EXPECT_EQ(texts, expected);

    // The mark-up in the name is shown, not applied.
    const RecordedText* name = find_text(pages[0], "Merek <b>kuat</b> & dikenal");
    // Applied mark-up would split the name into several runs, with "kuat" in the bold font.
    ASSERT_EQ(name->runs.size(), 1u);
    EXPECT_EQ(name->runs[0].font, pdf::Font::helvetica);

    // Numbers stand at the right edge of their column, less the 6 pt padding.
    const RecordedText* weight = find_text(pages[0], "0,1667");
    // The fractions are the widths of the first four columns, Kode to Bobot, so the weight column
    // ends at 79 % of the table width.
    const double column_right = pdf_report::PAGE.left_margin + kWidth * (0.07 + 0.16 + 0.45 + 0.11);
    EXPECT_NEAR(weight->x + weight->width(), column_right - 6.0, 1e-6);
}

TEST(ReportScoreTable, ProjectWithoutFactorsHasOnlyTheHeaderRow) {
    const domain::Project project = project_of(0);
    const auto section =
        pdf_report::score_table(project, calculate(project), kWidth, pdf_report::styles());
    // Heading, table and closing gap; the table stays in place even when there is nothing to list.
    ASSERT_EQ(section.size(), 3u);
    EXPECT_EQ(std::get<pdf::Table>(section[1]).rows().size(), 1u);
    EXPECT_EQ(std::get<pdf::Spacer>(section[2]).height, 8.0);
}

TEST(ReportScoreTable, LongTableRepeatsItsHeaderOnTheNextPage) {
    // Enough rows to overflow one page; the ASSERT below fails first if a layout change makes them
    // fit.
    const domain::Project project = project_of(120);
    const auto pages = scores_of(project, calculate(project));
    ASSERT_GE(pages.size(), 2u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const auto texts = page_texts(pages[p]);
        // After the footer (and on page 1 the heading) the header row leads.
        const std::size_t first = p == 0 ? 3 : 2;
        // Keeps the iterators below within the list and requires at least one text after the six
        // header cells.
        ASSERT_GT(texts.size(), first + 6);
        EXPECT_EQ(
            std::vector<std::string>(texts.begin() + first, texts.begin() + first + 6),
            (std::vector<std::string>{"Kode", "Kategori", "Faktor", "Bobot", "Rating", "Skor"}));
        // ...on its primary background, the topmost filled row of the page.
        const auto rects = pages[p].all<Rect>();
        ASSERT_FALSE(rects.empty());
        EXPECT_EQ(rects.front().fill, kPrimary);
    }
    // The first and last factors show that the page break drops no row at either end of the table.
    EXPECT_NE(find_text(pages[0], "Faktor 1"), nullptr);
    EXPECT_NE(find_anywhere(pages, "Faktor 120"), nullptr);
    EXPECT_EQ(find_text(pages[0], "Faktor 120"), nullptr);
}

TEST(ReportScoreTable, DataRowsAlternateWhiteAndZebra) {
    const domain::Project project = project_of(4);
    const auto rects = scores_of(project, calculate(project))[0].all<Rect>();
    std::vector<pdf::Color> fills;
    for (const Rect& r : rects)
        fills.push_back(r.fill);
    // Five fills for one header and four data rows: white rows are painted too, and the
    // alternation starts with white below the header.
    EXPECT_EQ(fills, (std::vector<pdf::Color>{kPrimary, pdf::kWhite, kZebra, pdf::kWhite, kZebra}));
}

TEST(ReportScoreTable, ScoreOfAnUnknownFactorFails) {
    const domain::Project project = project_of(1);
    // The project knows only f0, while this result comes from two factors, f0 and f1. The lookup
    // of f1 must fail while the section is being built, before any layout.
    const domain::SwotResult result = calculate(project_of(2));
    try {
        pdf_report::score_table(project, result, kWidth, pdf_report::styles());
        FAIL() << "no error";
    } catch (const domain::NotFoundError& e) {
        EXPECT_STREQ(e.what(), "Faktor 'f1' tidak ditemukan");
    }
}

TEST(ReportStrategies, EveryCellInMatrixOrderWithItsListOrANote) {
    domain::Project project = project_of(0);
    // Two filled and two empty cells, interleaved, so that a list or note landing under the wrong
    // title changes the order of the texts.
    project.strategies = domain::StrategyMap{
        {"SO", {"Pertama", "Kedua & <b>ketiga</b>", "Ketiga"}},
        {"WO", {}},
        {"ST", {"Satu-satunya"}},
        {"WT", {}},
    };
    const auto pages = strategies_of(project);
    const auto texts = page_texts(pages[0]);
    const std::vector<std::string> expected{
        "Tralvo \u00B7 Laporan Analisis SWOT",
        "Halaman 1",
        "Rumusan Strategi",
        "SO \u2014 Agresif (Kekuatan \u00D7 Peluang)",
        "1. Pertama",
        "2. Kedua & <b>ketiga</b>",
        "3. Ketiga",
        "WO \u2014 Turn-around (Kelemahan \u00D7 Peluang)",
        "Belum ada strategi yang dirumuskan.",
        "ST \u2014 Diversifikasi (Kekuatan \u00D7 Ancaman)",
        "1. Satu-satunya",
        "WT \u2014 Defensif (Kelemahan \u00D7 Ancaman)",
        "Belum ada strategi yang dirumuskan.",
    };
    EXPECT_EQ(texts, expected);

    // Only the four title bars are filled; the lists have no row colours.
    std::vector<pdf::Color> fills;
    for (const Rect& r : pages[0].all<Rect>()) {
        fills.push_back(r.fill);
        EXPECT_NEAR(r.width, kWidth, 1e-9);
    }
    // Title bar colours in matrix order: SO, WO, ST, WT.
    EXPECT_EQ(fills, (std::vector<pdf::Color>{pdf::hex_color("#10b981"), pdf::hex_color("#3b82f6"),
                                              pdf::hex_color("#f59e0b"), kPrimary}));
    // Indexes into the list above: 3 is the SO title and 8 the note under WO. Inserting an
    // expected text before them means adjusting both.
    const RecordedText* bar = find_text(pages[0], expected[3]);
    EXPECT_EQ(bar->fill, pdf::kWhite);
    EXPECT_EQ(bar->runs.front().font, pdf::Font::helvetica_bold);
    const RecordedText* note = find_text(pages[0], expected[8]);
    EXPECT_EQ(note->fill, pdf::hex_color("#6c6c8a"));
    EXPECT_EQ(note->runs.front().size, 8.5);
}

TEST(ReportStrategies, EmptyCellIsTitleNoteAndGapWithoutATable) {
    const auto section = pdf_report::strategies(project_of(0), kWidth, pdf_report::styles());
    // One heading, then three parts for each of the four cells. A cell with strategies may be
    // built differently, so this count holds only for an empty project.
    ASSERT_EQ(section.size(), 1u + 4u * 3u);
    for (std::size_t cell = 0; cell < 4; ++cell) {
        // Steps over the heading at index 0: the cells start at 1, 4, 7 and 10.
        const std::size_t at = 1 + cell * 3;
        EXPECT_TRUE(std::holds_alternative<pdf::Table>(section[at]));
        EXPECT_TRUE(std::holds_alternative<pdf::Paragraph>(section[at + 1]));
        EXPECT_EQ(std::get<pdf::Spacer>(section[at + 2]).height, 6.0);
    }
}

TEST(ReportStrategies, TenThousandCharacterTextRunsOverPages) {
    std::string text;
    // Numbered words make a lost, repeated or swapped one visible. The loop overshoots to 10005
    // characters with "kata1234 ", and the resize then cuts the text back to end in "kata".
    for (int i = 0; text.size() < 10000; ++i)
        text += "kata" + std::to_string(i) + " ";
    text.resize(10000);
    domain::Project project = project_of(0);
    // Only SO is given; the last check of this test relies on the other cells still showing their
    // note.
    project.strategies = domain::StrategyMap{{"SO", {text}}};
    const auto pages = lay_out_report(project, calculate(project));
    ASSERT_GE(pages.size(), 3u);

    // Every word is laid out once, in order, whatever page it lands on.
    std::string shown;
    bool in_text = false;
    // Collects the lines from the first numbered word up to the WO title. Footer lines must be
    // left out because each new page records its own in the middle of the text.
    for (const std::string& line : all_texts(pages)) {
        if (line.starts_with("1. kata0 ")) in_text = true;
        if (line.starts_with("WO \u2014")) in_text = false;
        const bool footer = line.starts_with("Tralvo \u00B7") || line.starts_with("Halaman ");
        // A line break takes the place of the blank between two words, so joining the lines with
        // one blank restores the text.
        if (in_text && !footer) shown += (shown.empty() ? "" : " ") + line;
    }
    std::string expected = "1. " + text;
    // A blank at the very end would not be drawn. At 10000 characters the text ends in a letter,
    // but another length could leave one.
    while (expected.ends_with(' '))
        expected.pop_back();
    // Compared inside EXPECT_TRUE so that a failure prints two lengths rather than two texts of
    // 10000 characters.
    EXPECT_TRUE(shown == expected) << shown.size() << " characters shown of " << expected.size();
    EXPECT_NE(find_anywhere(pages, "Belum ada strategi yang dirumuskan."), nullptr);
}

}  // namespace
}  // namespace tralvo::infrastructure::exporters::testing

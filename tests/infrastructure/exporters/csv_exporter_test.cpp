/*
 * Runs the five CSV exports on small hand-made projects and compares the files byte for byte with
 * expected text. Each test builds its domain objects or DTOs, exports into a temporary home
 * through the fixture, reads the file back and, in many cases, checks the single log line. The
 * expected bytes come from csv_file, which adds the byte-order mark and the line ends, so the
 * tests spell out only the cells. Between them they fix row order, number format, quoting, file
 * suffixes and what happens with gaps, duplicates and unknown factors.
 */
#include "tralvo/infrastructure/exporters/csv_exporter.hpp"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "support/temp_home.hpp"

namespace tralvo::infrastructure::exporters {
namespace {

namespace fs = std::filesystem;
using application::ComparisonRowDTO;
using application::ExpertAssessmentDTO;
using application::ExpertDTO;
using domain::Expert;
using domain::Factor;
using domain::FactorCategory;
using domain::Project;
using domain::Quadrant;
using domain::SwotResult;
using test_support::TempHome;

// A whole exported file: the byte-order mark, then every line with CR LF.
std::string csv_file(std::initializer_list<std::string_view> lines) {
    // The mark is added once, ahead of all lines, so an empty list gives a file with the mark
    // alone. An empty string in the list gives a bare CR LF, which is how the blank line before
    // the summary is written. A line break inside a cell has to be part of the line passed in.
    std::string out = "\xEF\xBB\xBF";
    for (const std::string_view line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

// The name 'Uji' given here comes back in the log messages that the tests expect.
Project project_with(std::vector<Factor> factors, std::vector<Expert> experts = {},
                     const domain::StrategyMap& strategies = {}) {
    return Project("p1", "Uji", "", domain::RatingScale::SKALA_1_4,
                   domain::AggregationMethod::ARITMATIK, domain::WeightInputMode::MANUAL,
                   std::move(factors), std::move(experts), strategies);
}

// The eight numbers go in the order in which the summary prints them: the totals of S, W, O and T,
// then IFAS, EFAS, X and Y.
SwotResult zero_result() {
    return SwotResult({}, 0, 0, 0, 0, 0, 0, 0, 0, Quadrant::AGRESIF);
}

class CsvExporterTest : public ::testing::Test {
  protected:
    // The fixture's members are constructed before SetUp runs, so log_ already exists when logging
    // is set up.
    void SetUp() override { utils::setup_logging(); }

    // The folder "ekspor" is not made here: a successful export has to create it, and its absence
    // shows that a failed one did no file work.
    fs::path file(std::string_view name) const { return home_.path() / "ekspor" / name; }

    // The only line logged since the test began.
    std::string logged() const {
        // Because exactly one line is expected, a test has to call this before it exports a second
        // time.
        const auto lines = log_.lines();
        EXPECT_EQ(lines.size(), 1u);
        // EXPECT_EQ does not stop the function, so this return keeps front() from being called on
        // an empty vector.
        if (lines.empty()) return {};
        EXPECT_EQ(lines.front().logger, "tralvo.infrastructure.exporters.csv_exporter");
        EXPECT_EQ(lines.front().level, utils::LogLevel::info);
        return lines.front().message;
    }

    TempHome home_;
    utils::LogCapture log_;
};

TEST_F(CsvExporterTest, FactorTableKeepsTheProjectsListOrderAndEscapesTexts) {
    // The categories come as W, S, T with positions 0, 0, 1. Sorting by category would put S
    // first, so the expected file shows that the order of the list is kept.
    const Project project = project_with({
        Factor("f1", FactorCategory::WEAKNESS, "Kapasitas terbatas", "", "", 0),
        Factor("f2", FactorCategory::STRENGTH, "Mutu, rasa", "Resep \"asli\"", "Jaga\nmutu", 0),
        Factor("f3", FactorCategory::THREAT, "Pesaing", "=harga-1", " ", 1),
    });
    const fs::path written = export_factors_csv(file("faktor"), project);

    // A name without a suffix gets ".csv" added.
    EXPECT_EQ(written, file("faktor.csv"));
    // The comma, the double quotes and the line break each force quotes around their cell, and
    // inner quotes are doubled. The LF inside "Jaga\nmutu" stays a lone LF although rows end with
    // CR LF. "=harga-1" is written unchanged, and the action of one space comes out as an empty
    // cell.
    EXPECT_EQ(TempHome::read(written), csv_file({
                                           "kode,kategori,faktor,deskripsi,tindakan",
                                           "W,Kelemahan,Kapasitas terbatas,,",
                                           "S,Kekuatan,\"Mutu, rasa\",\"Resep \"\"asli\"\"\","
                                           "\"Jaga\nmutu\"",
                                           "T,Ancaman,Pesaing,=harga-1,",
                                       }));
    EXPECT_EQ(logged(), "Faktor proyek 'Uji' diekspor ke " + written.string());
}

TEST_F(CsvExporterTest, AssessmentTableGoesByCategoryAndPositionWithEmptyCellsForGaps) {
    // Only "b" and "d" are assessed, so "a" and "c" must still get a row, with the weight and
    // rating cells empty.
    Expert expert("e1", "Ani");
    expert.set_assessment("b", 0.25, 3);
    expert.set_assessment("d", 1.0 / 6, 2.0 / 3);
    // Category decides before position: "b" at position 1 still comes ahead of "a" at position 0,
    // because S precedes W. Within S, "c" at position 0 goes before "b", although the list has
    // them the other way round.
    const Project project = project_with(
        {
            Factor("a", FactorCategory::WEAKNESS, "Lemah", "", "", 0),
            Factor("b", FactorCategory::STRENGTH, "Kuat kedua", "", "", 1),
            Factor("c", FactorCategory::STRENGTH, "Kuat pertama", "", "", 0),
            Factor("d", FactorCategory::OPPORTUNITY, "Peluang", "", "", 0),
        },
        {expert});
    const fs::path written = export_assessments_csv(file("penilaian.txt"), project, expert);

    // A different suffix is replaced, not extended: "penilaian.txt" becomes "penilaian.csv".
    EXPECT_EQ(written, file("penilaian.csv"));
    // Numbers have four decimals and a decimal comma, and that comma is what makes the quotes
    // necessary. 1/6 becomes 0,1667 and 2/3 becomes 0,6667.
    EXPECT_EQ(TempHome::read(written), csv_file({
                                           "kode,kategori,faktor,bobot,rating",
                                           "S,Kekuatan,Kuat pertama,,",
                                           "S,Kekuatan,Kuat kedua,\"0,2500\",\"3,0000\"",
                                           "W,Kelemahan,Lemah,,",
                                           "O,Peluang,Peluang,\"0,1667\",\"0,6667\"",
                                       }));
    EXPECT_EQ(logged(), "Penilaian 'Ani' proyek 'Uji' diekspor ke " + written.string());

    // The same assessments stored in another order give the same file.
    Expert reordered("e1", "Ani");
    reordered.set_assessment("d", 1.0 / 6, 2.0 / 3);
    reordered.set_assessment("b", 0.25, 3);
    // The bytes are read before the second export, since it writes to the same path.
    const std::optional<std::string> before = TempHome::read(written);
    export_assessments_csv(written, project, reordered);
    EXPECT_EQ(TempHome::read(written), before);
}

TEST_F(CsvExporterTest, ComparisonTableHasOneRatingColumnPerExpertRecord) {
    // Two experts share the name "Ani" but differ in id, so each needs a column of its own. The
    // second expert's name holds a comma and therefore has to be quoted in the header.
    const std::vector<ExpertDTO> experts{
        {.id = "e1", .name = "Ani", .weight = 1, .assessment_count = 1},
        {.id = "e2", .name = "Budi, S.E.", .weight = 1, .assessment_count = 1},
        {.id = "e3", .name = "Ani", .weight = 2, .assessment_count = 1},
    };
    // The first row lists "e1" twice, with ratings 4 and 2, and the file shows the later one,
    // 2,0000. The rating of "gone" appears nowhere because no expert has that id. "Budi" differs
    // from the expert's "Budi, S.E.", and the header uses the latter, so the values are matched by
    // id and not by name.
    const std::vector<ComparisonRowDTO> rows{
        {.factor_id = "f1",
         .factor_name = "Mutu",
         .category = "S",
         .category_label = "Kekuatan",
         .expert_values = {{"e1", "Ani", 0.5, 4},
                           {"e2", "Budi", 0.5, 3},
                           {"e1", "Ani", 0.5, 2},
                           {"gone", "Lama", 0.5, 9}},
         .weight = 0.03125,
         .rating = 19.0 / 12,
         .score = -0.00001},
        {.factor_id = "f2",
         .factor_name = "Pesaing",
         .category = "T",
         .category_label = "Ancaman",
         .expert_values = {{"e3", "Ani", 1, 1.0 / 6}},
         .weight = 3,
         .rating = -5.0 / 12,
         .score = 0},
    };
    const fs::path written = export_comparison_csv(file("banding.CSV"), experts, rows);

    // The suffix is recognised in capitals too and keeps its spelling.
    EXPECT_EQ(written, file("banding.CSV"));
    // 0.03125 lies exactly between 0.0312 and 0.0313 and goes to the even digit, giving 0,0312.
    // -0.00001 rounds to zero but keeps its sign as -0,0000. An expert without a value in a row
    // gets an empty cell, as "e3" does in the first row.
    EXPECT_EQ(TempHome::read(written),
              csv_file({
                  "kode,kategori,faktor,Ani,\"Budi, S.E.\",Ani,bobot,rating,skor",
                  "S,Kekuatan,Mutu,\"2,0000\",\"3,0000\",,\"0,0312\",\"1,5833\",\"-0,0000\"",
                  "T,Ancaman,Pesaing,,,\"0,1667\",\"3,0000\",\"-0,4167\",\"0,0000\"",
              }));
    EXPECT_EQ(logged(), "Perbandingan 3 ahli diekspor ke " + written.string());
}

TEST_F(CsvExporterTest, ComparisonWithoutExpertsHasSixColumns) {
    // The row still carries a value for "e1". With an empty expert list there is no column for it,
    // so it must not shift the cells that follow.
    const std::vector<ComparisonRowDTO> rows{{.factor_id = "f1",
                                              .factor_name = "Mutu",
                                              .category = "S",
                                              .category_label = "Kekuatan",
                                              .expert_values = {{"e1", "Ani", 1, 4}},
                                              .weight = 1,
                                              .rating = 4,
                                              .score = 4}};
    const fs::path written = export_comparison_csv(file("banding"), {}, rows);
    EXPECT_EQ(TempHome::read(written), csv_file({
                                           "kode,kategori,faktor,bobot,rating,skor",
                                           "S,Kekuatan,Mutu,\"1,0000\",\"4,0000\",\"4,0000\"",
                                       }));
    EXPECT_EQ(logged(), "Perbandingan 0 ahli diekspor ke " + written.string());
}

TEST_F(CsvExporterTest, ResultTableListsTheScoresThenTheSummary) {
    const Project project = project_with({
        Factor("w", FactorCategory::WEAKNESS, "Lemah", "", "", 0),
        Factor("s", FactorCategory::STRENGTH, "Kuat", "", "", 0),
    });
    // The totals are not the sums of the two scores: the one S score is 2.5/6, or 0,4167, while
    // the S total is 19/12, or 1,5833. The summary must therefore print what the result holds and
    // not add up the rows.
    const SwotResult result(
        {domain::FactorScore("w", FactorCategory::WEAKNESS, 0.5, 2, 1),
         domain::FactorScore("s", FactorCategory::STRENGTH, 1.0 / 6, 2.5, 2.5 / 6)},
        19.0 / 12, 11.0 / 12, 7.0 / 4, 7.0 / 6, 5.0 / 2, 35.0 / 12, 2.0 / 3, 7.0 / 12,
        Quadrant::AGRESIF);
    const fs::path written = export_result_csv(file("hasil"), project, result);

    // The rows follow the scores of the result, W before S. The empty string gives the blank line
    // that separates the table from the two-column summary.
    EXPECT_EQ(TempHome::read(written), csv_file({
                                           "kode,kategori,faktor,bobot,rating,skor",
                                           "W,Kelemahan,Lemah,\"0,5000\",\"2,0000\",\"1,0000\"",
                                           "S,Kekuatan,Kuat,\"0,1667\",\"2,5000\",\"0,4167\"",
                                           "",
                                           "Ringkasan,Nilai",
                                           "Total Kekuatan (\xCE\xA3S),\"1,5833\"",
                                           "Total Kelemahan (\xCE\xA3W),\"0,9167\"",
                                           "Total Peluang (\xCE\xA3O),\"1,7500\"",
                                           "Total Ancaman (\xCE\xA3T),\"1,1667\"",
                                           "IFAS (\xCE\xA3S+\xCE\xA3W),\"2,5000\"",
                                           "EFAS (\xCE\xA3O+\xCE\xA3T),\"2,9167\"",
                                           "X (\xCE\xA3S\xE2\x88\x92\xCE\xA3W),\"0,6667\"",
                                           "Y (\xCE\xA3O\xE2\x88\x92\xCE\xA3T),\"0,5833\"",
                                           "Kuadran,Agresif (SO)",
                                           "Strategi utama,SO",
                                       }));
    EXPECT_EQ(logged(), "Hasil proyek 'Uji' diekspor ke " + written.string());
}

TEST_F(CsvExporterTest, ResultRowsNameTheFirstFactorOfTheirIdentityInAnyOrder) {
    // Two factors share the identity "s". Both scores for "s" must show "Kuat", the first in the
    // list, and "Kuat lagi" must not appear in the rows.
    const Project project = project_with({
        Factor("w", FactorCategory::WEAKNESS, "Lemah", "", "", 0),
        Factor("s", FactorCategory::STRENGTH, "Kuat", "", "", 0),
        Factor("s", FactorCategory::STRENGTH, "Kuat lagi", "", "", 1),
    });
    const SwotResult result({domain::FactorScore("s", FactorCategory::STRENGTH, 1, 1, 1),
                             domain::FactorScore("w", FactorCategory::WEAKNESS, 1, 1, 1),
                             domain::FactorScore("s", FactorCategory::STRENGTH, 1, 1, 1)},
                            0, 0, 0, 0, 0, 0, 0, 0, Quadrant::AGRESIF);
    // An unreadable file turns into an empty text, which then fails the comparison below instead
    // of throwing here.
    const std::string text =
        TempHome::read(export_result_csv(file("hasil"), project, result)).value_or("");
    const std::string row = ",\"1,0000\",\"1,0000\",\"1,0000\"\r\n";
    // Only the beginning is compared, since the summary follows the rows. The scores come as s, w,
    // s and must stay so: they are neither sorted nor merged by factor.
    EXPECT_TRUE(text.starts_with(csv_file({"kode,kategori,faktor,bobot,rating,skor"}) +
                                 "S,Kekuatan,Kuat" + row + "W,Kelemahan,Lemah" + row +
                                 "S,Kekuatan,Kuat" + row))
        << text;
}

TEST_F(CsvExporterTest, ResultSummaryNamesEveryQuadrantAndSignsNegativeAxes) {
    const struct {
        Quadrant quadrant;
        std::string_view label;
        std::string_view strategy;
    } cases[] = {
        {Quadrant::AGRESIF, "Kuadran,Agresif (SO)", "Strategi utama,SO"},
        {Quadrant::DIVERSIFIKASI, "Kuadran,Diversifikasi (ST)", "Strategi utama,ST"},
        {Quadrant::TURN_AROUND, "Kuadran,Turn-around (WO)", "Strategi utama,WO"},
        {Quadrant::DEFENSIF, "Kuadran,Defensif (WT)", "Strategi utama,WT"},
    };
    const Project project = project_with({});
    for (const auto& c : cases) {
        // The axes are the same negative pair for each quadrant, so the label has to come from the
        // quadrant stored in the result and not from the signs of X and Y.
        const SwotResult result({}, 0, 0, 0, 0, 0, 0, -0.25, -2.0 / 3, c.quadrant);
        const auto bytes = TempHome::read(export_result_csv(file("hasil"), project, result));
        // The text is dereferenced below, so a failed read has to end the test here.
        ASSERT_TRUE(bytes.has_value());
        // The leading CR LF ties the X row to the start of a line, and searching for one joined
        // string requires the four rows to follow each other directly. -2/3 is expected as
        // -0,6667.
        EXPECT_NE(bytes->find("\r\nX (\xCE\xA3S\xE2\x88\x92\xCE\xA3W),\"-0,2500\"\r\n"
                              "Y (\xCE\xA3O\xE2\x88\x92\xCE\xA3T),\"-0,6667\"\r\n" +
                              std::string(c.label) + "\r\n" + std::string(c.strategy) + "\r\n"),
                  std::string::npos)
            << c.label;
    }
}

TEST_F(CsvExporterTest, AProjectWithoutFactorsGivesHeadersAndAZeroSummary) {
    // The expert has no assessments, and the project has no factors that could give empty rows, so
    // the assessment file ends after its header.
    const Project project = project_with({}, {Expert("e1", "Ani")});
    EXPECT_EQ(TempHome::read(export_factors_csv(file("f"), project)),
              csv_file({"kode,kategori,faktor,deskripsi,tindakan"}));
    EXPECT_EQ(TempHome::read(export_assessments_csv(file("a"), project, project.experts[0])),
              csv_file({"kode,kategori,faktor,bobot,rating"}));
    // The blank line and the full summary are written even when the score table has no rows.
    EXPECT_EQ(TempHome::read(export_result_csv(file("h"), project, zero_result())),
              csv_file({
                  "kode,kategori,faktor,bobot,rating,skor",
                  "",
                  "Ringkasan,Nilai",
                  "Total Kekuatan (\xCE\xA3S),\"0,0000\"",
                  "Total Kelemahan (\xCE\xA3W),\"0,0000\"",
                  "Total Peluang (\xCE\xA3O),\"0,0000\"",
                  "Total Ancaman (\xCE\xA3T),\"0,0000\"",
                  "IFAS (\xCE\xA3S+\xCE\xA3W),\"0,0000\"",
                  "EFAS (\xCE\xA3O+\xCE\xA3T),\"0,0000\"",
                  "X (\xCE\xA3S\xE2\x88\x92\xCE\xA3W),\"0,0000\"",
                  "Y (\xCE\xA3O\xE2\x88\x92\xCE\xA3T),\"0,0000\"",
                  "Kuadran,Agresif (SO)",
                  "Strategi utama,SO",
              }));
    EXPECT_EQ(TempHome::read(export_strategies_csv(file("s"), project)),
              csv_file({"sel,strategi"}));
}

TEST_F(CsvExporterTest, ResultWithAnUnknownFactorFailsBeforeAnyFileWork) {
    const Project project = project_with({Factor("s", FactorCategory::STRENGTH, "Kuat")});
    // The first score can be resolved and only the second names an unknown factor. The failure
    // thus comes after a good row, and still neither a file nor its folder may exist.
    const SwotResult result({domain::FactorScore("s", FactorCategory::STRENGTH, 1, 1, 1),
                             domain::FactorScore("zz", FactorCategory::THREAT, 1, 1, 1)},
                            1, 0, 0, 1, 1, 1, 1, -1, Quadrant::DIVERSIFIKASI);
    try {
        export_result_csv(file("hasil"), project, result);
        ADD_FAILURE() << "exported";
    } catch (const domain::NotFoundError& e) {
        EXPECT_STREQ(e.what(), "Faktor 'zz' tidak ditemukan");
    }
    EXPECT_FALSE(fs::exists(home_.path() / "ekspor"));
    // The message about a finished export must not be logged when the export throws.
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(CsvExporterTest, StrategyTableLabelsEveryTextWithItsCellInMatrixOrder) {
    // The cells are given as WT, SO, ST, WO, but the file goes SO, WO, WT. Each text gets its own
    // row with the cell label repeated, and texts of one cell keep their order. ST has an empty
    // list and so gives no row at all.
    const Project project = project_with({}, {},
                                         {{"WT", {"Hemat biaya"}},
                                          {"SO", {"Perluas, cepat", "Kutip \"ini\""}},
                                          {"ST", {}},
                                          {"WO", {"Dua\nbaris"}}});
    const fs::path written = export_strategies_csv(file("strategi"), project);
    EXPECT_EQ(TempHome::read(written), csv_file({
                                           "sel,strategi",
                                           "SO \xE2\x80\x94 Agresif,\"Perluas, cepat\"",
                                           "SO \xE2\x80\x94 Agresif,\"Kutip \"\"ini\"\"\"",
                                           "WO \xE2\x80\x94 Turn-around,\"Dua\nbaris\"",
                                           "WT \xE2\x80\x94 Defensif,Hemat biaya",
                                       }));
    EXPECT_EQ(logged(), "Strategi proyek 'Uji' diekspor ke " + written.string());
}

}  // namespace
}  // namespace tralvo::infrastructure::exporters

/*
 * Runs the two CSV readers on real files and checks which rows are taken, which are counted as
 * skipped and which problems fail the whole file. The fixture supplies a temporary home for the
 * files and captures the log. A successful read is expected to leave one summary line with both
 * counts, a failed one none. Row problems only raise the skipped count, whereas an unreadable
 * file, a lacking column or a file without data rows ends in a ValidationError on the field
 * "berkas".
 */
#include "tralvo/infrastructure/importers/csv_importer.hpp"

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "support/temp_home.hpp"

namespace tralvo::infrastructure::importers {
namespace {

namespace fs = std::filesystem;
using application::AssessmentImportResult;
using application::AssessmentInput;
using application::FactorImportResult;
using application::FactorInput;
using domain::FactorCategory;
using test_support::TempHome;

class CsvImporterTest : public ::testing::Test {
  protected:
    // The fixture's members are constructed before SetUp runs, so log_ already exists when logging
    // is configured.
    void SetUp() override { utils::setup_logging(); }

    fs::path file_with(std::string_view bytes) {
        // The counter gives each file its own name, so a test can write one per case without
        // overwriting an earlier one: berkas1.csv, berkas2.csv and so on.
        const fs::path path = home_.path() / ("berkas" + std::to_string(++files_) + ".csv");
        TempHome::write(path, bytes);
        return path;
    }

    TempHome home_;
    // gtest builds a new fixture for each test, so the capture holds only the lines of the running
    // test.
    utils::LogCapture log_;
    int files_ = 0;
};

// The message of the ValidationError that `read` throws on the field "berkas".
std::string failure_of(const std::function<void()>& read) {
    try {
        // An exception of another type is not caught here; it leaves the helper and gtest reports
        // it as a failure of the test.
        read();
    } catch (const domain::ValidationError& e) {
        EXPECT_EQ(e.field(), "berkas");
        // Checks that what() is the field name and the message joined by a colon, so callers need
        // to compare only the message.
        EXPECT_EQ(std::string(e.what()), "berkas: " + e.message());
        return e.message();
    }
    ADD_FAILURE() << "no ValidationError";
    return {};
}

TEST_F(CsvImporterTest, ReadsASemicolonFileFromAnIndonesianSpreadsheet) {
    // A byte order mark, semicolons, CRLF and decimal commas together. The mark stands in its own
    // literal because the F of "Faktor" is a hex digit and would extend the escape. The last row
    // has no weight and is still taken, since factors need only a name and a category.
    const fs::path factors = file_with(
        "\xEF\xBB\xBF"
        "Faktor;Kategori;Bobot\r\n"
        "Mutu produk;Kekuatan;0,25\r\n"
        "\"Biaya; distribusi\";KELEMAHAN;0,5\r\n"
        "Pasar daring;peluang;1,125\r\n"
        "Pesaing baru;Ancaman;\r\n");
    EXPECT_EQ(read_factors_csv(factors),
              (FactorImportResult{{{FactorCategory::STRENGTH, "Mutu produk"},
                                   {FactorCategory::WEAKNESS, "Biaya; distribusi"},
                                   {FactorCategory::OPPORTUNITY, "Pasar daring"},
                                   {FactorCategory::THREAT, "Pesaing baru"}},
                                  0}));

    // ",75" and "4," must read as 0.75 and 4.0. All expected numbers have exact binary forms, so
    // comparing them for equality is sound.
    const fs::path assessments = file_with(
        "Faktor;Kategori;Bobot;Rating\r\n"
        "Mutu produk;Kekuatan;0,25;3,5\r\n"
        "Biaya distribusi;Kelemahan;,75;2\r\n"
        "Pasar daring;Peluang;1;4,\r\n");
    EXPECT_EQ(read_assessments_csv(assessments),
              (AssessmentImportResult{{{"Mutu produk", 0.25, 3.5},
                                       {"Biaya distribusi", 0.75, 2.0},
                                       {"Pasar daring", 1.0, 4.0}},
                                      0}));
}

TEST_F(CsvImporterTest, ReadsATabSeparatedFile) {
    EXPECT_EQ(read_assessments_csv(file_with("faktor\tbobot\trating\nMutu\t0,5\t3\n")),
              (AssessmentImportResult{{{"Mutu", 0.5, 3.0}}, 0}));
}

TEST_F(CsvImporterTest, WholeFileFailuresNameTheirCause) {
    const std::string no_name = "kolom 'Faktor' tidak ditemukan pada berkas CSV";
    const std::string no_data = "tidak ada baris data yang dapat diimpor";
    // An empty `factors` means read_factors_csv is not checked for that file. The cases also fix
    // the order of the checks: the name column first, then Bobot, then Rating, and only then the
    // data rows. "Faktor,Kode" without rows therefore reports Bobot for assessments but missing
    // data for factors.
    const struct {
        std::string_view bytes;
        std::string factors;
        std::string assessments;
    } cases[] = {
        {"", no_name, no_name},
        {"\xEF\xBB\xBF", no_name, no_name},
        {"\nFaktor,Bobot,Rating\nA,1,1\n", no_name, no_name},
        {"Nama Faktor,Kategori,Bobot,Rating\nA,S,1,1\n", no_name, no_name},
        {"Kategori,Deskripsi\nS,x\n", no_name, no_name},
        {"Faktor,Kode\n", no_data, "kolom 'Bobot' tidak ditemukan pada berkas CSV"},
        {"Faktor,Kode,Bobot\nA,S,1\n", "", "kolom 'Rating' tidak ditemukan pada berkas CSV"},
        {"Faktor,Rating\nA,1\n", "", "kolom 'Bobot' tidak ditemukan pada berkas CSV"},
        {"Faktor,Bobot,Rating\r\n\r\n\r\n", no_data, no_data},
        {"\xEF\xBB\xBFkode,kategori,faktor,bobot,rating\r\n", no_data, no_data},
        {"Faktor,Kode\nKualitas \xE9lite,S\n", "gagal membaca berkas: berkas bukan teks UTF-8",
         "gagal membaca berkas: berkas bukan teks UTF-8"},
    };
    for (const auto& c : cases) {
        const fs::path path = file_with(c.bytes);
        if (!c.factors.empty()) {
            EXPECT_EQ(failure_of([&] { read_factors_csv(path); }), c.factors) << c.bytes;
        }
        EXPECT_EQ(failure_of([&] { read_assessments_csv(path); }), c.assessments) << c.bytes;
    }
    // Failures reach the caller as exceptions alone; no summary line is logged for them.
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(CsvImporterTest, AMissingFileOrAFolderFailsOnTheFileField) {
    // The folder exists but cannot be read as a file, so testing for existence alone would not
    // catch it.
    for (const fs::path& path : {home_.path() / "hilang.csv", home_.path()}) {
        EXPECT_TRUE(
            failure_of([&] { read_factors_csv(path); }).starts_with("gagal membaca berkas: "));
        EXPECT_TRUE(
            failure_of([&] { read_assessments_csv(path); }).starts_with("gagal membaca berkas: "));
    }
}

TEST_F(CsvImporterTest, BlankLinesAreNeitherTakenNorSkipped) {
    // Of the three rows with content one is taken and two are skipped: X is no category, and the
    // lone comma makes a row of two empty cells. The four blank lines appear in neither count.
    const fs::path path = file_with("Faktor,Kode\n\nMutu,S\n\n\nTanpa kategori,X\n,\n\n");
    EXPECT_EQ(read_factors_csv(path),
              (FactorImportResult{{{FactorCategory::STRENGTH, "Mutu"}}, 2}));
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].logger, "tralvo.infrastructure.importers.csv_importer");
    EXPECT_EQ(log_.lines()[0].message,
              "Impor faktor dari " + path.string() + ": 1 baris valid, 2 dilewati.");
}

TEST_F(CsvImporterTest, FactorRowsNeedANameAndACategory) {
    // In the second case A is skipped although Kategori says Ancaman, because the empty Kode cell
    // decides. The third loses three rows: an English label, an ambiguous code and an empty name.
    // In the fifth, Deskripsi beats Keterangan although it stands further right in the file, and
    // the row "k" is skipped because it ends before the name column.
    const struct {
        std::string_view bytes;
        FactorImportResult result;
    } cases[] = {
        // Without a category column every row is skipped, without an error.
        {"Faktor\nA\nB\nC\n", {{}, 3}},
        // A code column decides even where its cell is empty.
        {"Faktor,Kode,Kategori\nA,,Ancaman\nB,t,Kekuatan\n", {{{FactorCategory::THREAT, "B"}}, 1}},
        {"Faktor,Kategori\nA,Ancaman\nB,Threat\nC,S/W\n,S\n", {{{FactorCategory::THREAT, "A"}}, 3}},
        // Names keep their case and inner blanks; only the ends are trimmed.
        {"  NAMA ,kode\n  Mutu  Rasa Khas \t,s\n",
         {{{FactorCategory::STRENGTH, "Mutu  Rasa Khas"}}, 0}},
        // The earlier accepted name takes precedence; a short row has no cell.
        {"Keterangan,Rencana,Deskripsi,Faktor,Kode\nk,r,d,A,W\nk\n",
         {{{FactorCategory::WEAKNESS, "A", "d", "r"}}, 1}},
        {"name,kode,keterangan,tindakan\nA,o, Lewat  kanal , Aksi \n",
         {{{FactorCategory::OPPORTUNITY, "A", "Lewat  kanal", "Aksi"}}, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_factors_csv(file_with(c.bytes)), c.result) << c.bytes;
    }
}

TEST_F(CsvImporterTest, AssessmentRowsNeedANameAndTwoNumbers) {
    // Nine rows: A, B, F and G are taken; C, D, the unnamed row, E and H are skipped. Only the
    // form of a number is judged here, not its range.
    const fs::path path = file_with(
        "Faktor,Bobot,Rating\n"
        "A,\"0,25\",3\n"
        "B,-1,99\n"          // outside the domain's rules: left to the service
        "C,1,tinggi\n"       // a word
        "D,,3\n"             // an empty weight
        ",1,1\n"             // no name
        "E,\"1.234,5\",1\n"  // a thousands separator
        "F,1e400,nan\n"      // numbers, if not finite ones
        "G,1_0,2\n"
        "H,1\n");  // the rating cell is missing
    const AssessmentImportResult result = read_assessments_csv(path);
    // Has to be an ASSERT: the checks below index up to rows[3].
    ASSERT_EQ(result.rows.size(), 4u);
    EXPECT_EQ(result.rows[0], (AssessmentInput{"A", 0.25, 3.0}));
    EXPECT_EQ(result.rows[1], (AssessmentInput{"B", -1.0, 99.0}));
    // F is checked field by field because its rating is NaN, which would make a comparison of
    // whole rows fail.
    EXPECT_EQ(result.rows[2].factor_name, "F");
    EXPECT_TRUE(std::isinf(result.rows[2].weight));
    EXPECT_TRUE(std::isnan(result.rows[2].rating));
    EXPECT_EQ(result.rows[3], (AssessmentInput{"G", 10.0, 2.0}));
    EXPECT_EQ(result.skipped, 5);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].message,
              "Impor penilaian dari " + path.string() + ": 4 baris valid, 5 dilewati.");
}

TEST_F(CsvImporterTest, AFileOfSkippedAssessmentsIsNoFailure) {
    // Both rows have a name but empty numbers. They still count as data rows, so the result is
    // empty with two skipped; a file holding only this header would fail instead.
    EXPECT_EQ(read_assessments_csv(file_with("kode,kategori,faktor,bobot,rating\r\n"
                                             "S,Kekuatan,A,,\r\nW,Kelemahan,B,,\r\n")),
              (AssessmentImportResult{{}, 2}));
}

}  // namespace
}  // namespace tralvo::infrastructure::importers

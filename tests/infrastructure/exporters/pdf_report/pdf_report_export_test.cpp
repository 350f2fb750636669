/*
 * Runs the PDF export from end to end into temporary folders and judges it by what is on disk
 * afterwards. The content is read back with the Poppler command-line tools, while naming,
 * replacing, logging and failures are checked through file bytes, folder listings and captured log
 * lines. The fixture supplies projects and a fixed clock, and each test has a folder of its own.
 * Within the failure test the steps build on one another, since its later listing counts what
 * earlier steps created.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_exporter.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "report_fixture.hpp"
#include "support/pdf/poppler.hpp"
#include "support/temp_dir.hpp"
#include "support/temp_home.hpp"

namespace tralvo::infrastructure::exporters::testing {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;
using test_support::pdf::run_tool;

using ::tralvo::test_support::names_in;

std::string read(const fs::path& file) {
    return tralvo::test_support::TempHome::read(file).value_or("<unreadable>");
}

// The snapshot lives until the export has returned, which matters because the project is passed by
// reference through the snapshot's pointer.
fs::path export_sample(const fs::path& path) {
    const Snapshot sample = sample_snapshot();
    return export_report_pdf(path, *sample.project, sample.result, fixed_now);
}

TEST(ReportExport, SampleReportReadsInOrderWithItsDocumentEntries) {
    const TempDir dir;
    const fs::path file = export_sample(dir.path() / "laporan.pdf");
    ASSERT_EQ(file, dir.path() / "laporan.pdf");

    // The option -layout keeps text placed as on the page, and "-" sends it to standard output,
    // where run_tool picks it up.
    const std::string text = run_tool({"pdftotext", "-layout", file.string(), "-"});
    std::size_t at = 0;
    for (const char* expected : {
             "Contoh \u2014 Analisis SWOT (Data Contoh)",
             "Laporan Analisis SWOT Kuantitatif \u00B7 IFAS / EFAS",
             "Dibuat: 5 Januari 2026, 09:07",
             "Faktor: 12",
             "Ahli: 2",
             "Skala: 1\u20134 (baku IFAS/EFAS)",
             "Proyek contoh berisi 12 faktor",
             "Ringkasan Hasil",
             "Kekuatan (\u03A3S)",
             "X (\u03A3S \u2212 \u03A3W)",
             "+0,6667",
             "Peta Kuadran",
             "Posisi (X, Y) = (+0,6667, +0,5833) \u00B7 Kuadran I \u2014 Agresif (SO)",
             "Sumbu X = \u03A3S \u2212 \u03A3W (internal)",
             "Skor Tiap Faktor",
             "Rumusan Strategi",
             "SO \u2014 Agresif (Kekuatan \u00D7 Peluang)",
             "WO \u2014 Turn-around (Kelemahan \u00D7 Peluang)",
             "ST \u2014 Diversifikasi (Kekuatan \u00D7 Ancaman)",
             "WT \u2014 Defensif (Kelemahan \u00D7 Ancaman)",
         }) {
        // The search starts at the previous hit, so a text that occurs only earlier in the report
        // fails even though it is present. That is what makes this a test of order and not just of
        // content.
        const std::size_t found = text.find(expected, at);
        ASSERT_NE(found, std::string::npos)
            << "not found after offset " << at << ": " << expected << "\n"
            << text;
        // The offset moves to the start of the hit, not past its end, so the next text may begin
        // at the same place or later.
        at = found;
    }
    // Footer texts are searched from the beginning, outside the ordered list, because their place
    // among the extracted text depends on where pages break.
    EXPECT_NE(text.find("Tralvo \u00B7 Laporan Analisis SWOT"), std::string::npos);
    EXPECT_NE(text.find("Halaman 1"), std::string::npos);

    const std::string info = run_tool({"pdfinfo", file.string()});
    EXPECT_NE(info.find("Title:           Laporan SWOT \u2014 Contoh \u2014 Analisis SWOT (Data "
                        "Contoh)\n"),
              std::string::npos)
        << info;
    EXPECT_NE(info.find("Author:          Tralvo\n"), std::string::npos) << info;
    // A4 is 210 by 297 mm; at 72 points to 25.4 mm that is 595.276 by 841.89 points.
    EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;

    const std::string fonts = run_tool({"pdffonts", file.string()});
    // The blank after each name closes it: "Helvetica" without it would also be found inside
    // "Helvetica-Bold", and a missing regular font would go unnoticed.
    for (const char* font : {"Helvetica ", "Helvetica-Bold ", "Times-Roman ", "Symbol "}) {
        EXPECT_NE(fonts.find(font), std::string::npos) << font << "\n" << fonts;
    }
}

// The characters &, < and > have a meaning in markup, so the name must come through unchanged on
// two separate ways: into the document's title entry and onto the page. The project has no
// factors, which must still give a report.
TEST(ReportExport, TitleEntryHoldsTheNameAsTypedAndTheFileShowsIt) {
    const TempDir dir;
    const domain::Project project = project_of(0, "A & B <C>");
    const fs::path file =
        export_report_pdf(dir.path() / "a.pdf", project, calculate(project), fixed_now);
    const std::string info = run_tool({"pdfinfo", file.string()});
    EXPECT_NE(info.find("Title:           Laporan SWOT \u2014 A & B <C>\n"), std::string::npos)
        << info;
    const std::string text = run_tool({"pdftotext", file.string(), "-"});
    EXPECT_NE(text.find("A & B <C>"), std::string::npos) << text;
}

TEST(ReportExport, NameIsMadeToEndInPdf) {
    const struct {
        const char* given;
        const char* written;
    } cases[] = {
        {"laporan.txt", "laporan.pdf"},
        {"laporan", "laporan.pdf"},
        {"Laporan.PDF", "Laporan.PDF"},
        {"data.final.txt", "data.final.pdf"},
        {"laporan 2024.01", "laporan 2024.pdf"},
        {".pdf", ".pdf.pdf"},
        {"laporan.", "laporan.pdf"},
    };
    const TempDir dir;
    const domain::Project project = project_of(1);
    const domain::SwotResult result = calculate(project);
    for (const auto& c : cases) {
        const fs::path written =
            export_report_pdf(dir.path() / c.given, project, result, fixed_now);
        // The returned path is the one really written, so callers can rely on it after the ending
        // has changed: "data.final.txt" comes back as "data.final.pdf".
        EXPECT_EQ(written, dir.path() / c.written) << c.given;
        EXPECT_TRUE(read(written).starts_with("%PDF-")) << c.given;
    }
    // The set merges equal names: "laporan.txt", "laporan" and "laporan." all end as
    // "laporan.pdf", so seven exports leave five files. An extra entry would be a leftover under
    // the given name or a temporary file.
    std::set<std::string> expected;
    for (const auto& c : cases)
        expected.insert(c.written);
    EXPECT_EQ(names_in(dir.path()), expected);
}

TEST(ReportExport, CreatesMissingFoldersAndReplacesAnEarlierReport) {
    const TempDir dir;
    const fs::path target = dir.path() / "ekspor" / "2026" / "laporan.pdf";
    const domain::Project small = project_of(1);
    // Neither "ekspor" nor "2026" exists yet, so the export has to create both levels.
    export_report_pdf(target, small, calculate(small), fixed_now);
    const std::string first = read(target);

    const domain::Project large = project_of(120);
    EXPECT_EQ(export_report_pdf(target, large, calculate(large), fixed_now), target);
    const std::string second = read(target);
    // Different bytes prove that the second export took effect; the single name below proves that
    // it replaced the first report instead of standing beside it.
    EXPECT_NE(second, first);
    EXPECT_TRUE(second.starts_with("%PDF-"));
    EXPECT_EQ(names_in(target.parent_path()), std::set<std::string>{"laporan.pdf"});
}

TEST(ReportExport, OneLogLineNamingProjectAndFinalPath) {
    const TempDir dir;
    utils::setup_logging();
    // Captures records from here to the end of the test. Logging is set up before it, and the
    // export must come after it to be counted.
    const utils::LogCapture log;
    const domain::Project project = project_of(1, "Proyek Log");
    const fs::path written =
        export_report_pdf(dir.path() / "laporan.txt", project, calculate(project), fixed_now);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, utils::LogLevel::info);
    EXPECT_EQ(lines[0].logger, "tralvo.infrastructure.exporters.pdf_report_exporter");
    // The project was exported to "laporan.txt", so the message must be made from the path after
    // its ending was changed.
    EXPECT_EQ(lines[0].message, "Laporan PDF proyek 'Proyek Log' diekspor ke " + written.string());
}

TEST(ReportExport, FailuresLeaveNoFileBehindAndAnOlderReportUnchanged) {
    const TempDir dir;
    utils::setup_logging();
    const domain::Project project = project_of(2);
    const domain::SwotResult result = calculate(project);

    // A folder where the file should go.
    fs::create_directories(dir.path() / "laporan.pdf");
    EXPECT_THROW(export_report_pdf(dir.path() / "laporan.pdf", project, result, fixed_now),
                 fs::filesystem_error);
    // The folder in the way is still the only entry, so the failed export left no temporary file
    // next to it.
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"laporan.pdf"});

    // A file where a parent folder should be.
    std::ofstream(dir.path() / "berkas") << "x";
    EXPECT_THROW(
        export_report_pdf(dir.path() / "berkas" / "laporan.pdf", project, result, fixed_now),
        fs::filesystem_error);
    EXPECT_EQ(read(dir.path() / "berkas"), "x");

    // A report that cannot be built (its result belongs to another project):
    // the earlier report stays as it was, and nothing is logged.
    const fs::path old_report = dir.path() / "lama.pdf";
    export_report_pdf(old_report, project, result, fixed_now);
    const std::string old_bytes = read(old_report);
    // Starts after the good export above, whose own log line would otherwise make the check for an
    // empty log fail.
    const utils::LogCapture log;
    // The result was calculated for two factors and the project holds one, so building the report
    // fails with a domain error. The old bytes must survive, which rules out emptying the target
    // before the new report is complete.
    EXPECT_THROW(export_report_pdf(old_report, project_of(1), result, fixed_now),
                 domain::NotFoundError);
    EXPECT_EQ(read(old_report), old_bytes);
    EXPECT_TRUE(log.lines().empty());
    // Lists what the steps above put there on purpose: the blocking folder, the blocking file and
    // the one good report.
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"berkas", "laporan.pdf", "lama.pdf"}));

    // No name at all.
    EXPECT_THROW(export_report_pdf(dir.path() / "", project, result, fixed_now),
                 fs::filesystem_error);
}

}  // namespace
}  // namespace tralvo::infrastructure::exporters::testing

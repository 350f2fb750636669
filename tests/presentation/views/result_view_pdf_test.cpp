// The result page's PDF report read back with poppler's pdftotext: the
// page writes what the report exporter writes for the active project.

#include <filesystem>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_exporter.hpp"
#include "tralvo/presentation/views/result_view.hpp"

#include "presentation/views/analysis_page_test.hpp"
#include "support/pdf/poppler.hpp"

namespace tralvo::presentation::page_test {
namespace {

using test_support::pdf::run_tool;
using ::testing::HasSubstr;

// The report's text without its creation line, which names the minute.
std::string text_of(const fs::path& pdf) {
    // "-layout" keeps the columns where they stand on the page and "-" sends the text to standard
    // output. Inside this unnamed namespace the function hides the widget text_of that the fixture
    // header brings in.
    std::istringstream lines(run_tool({"pdftotext", "-layout", pdf.string(), "-"}));
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.find("Dibuat: ") == std::string::npos) kept += line + "\n";
    // getline strips the line ends and each kept line gets one back, so both reports are
    // normalised alike before they are compared.
    return kept;
}

class ResultViewPdfTest : public AnalysisPageTest<ResultView> {};

TEST_F(ResultViewPdfTest, TheReportOfTheSampleReadsAsTheExportersOwn) {
    application::create_sample_project(service_);
    auto page = open_view();
    // The answer is queued before the export because the dialog is answered while the export runs.
    // The name has no suffix, so the file is expected as laporan.pdf.
    dialogs_->answer_save_file((out_.path() / "laporan").string());
    ASSERT_EQ(page->on_export_pdf(), FlowEnd::Done);

    const fs::path written = out_.path() / "laporan.pdf";
    const std::string text = text_of(written);
    // These texts guard against both reports being equally empty. The report writes a decimal
    // comma and four places, so X = 2/3 reads +0,6667.
    for (const std::string& expected : {
             std::string(application::SAMPLE_NAME),
             std::string("Ringkasan Hasil"),
             std::string("Posisi (X, Y) = (+0,6667, +0,5833) \u00b7 Kuadran I \u2014 Agresif (SO)"),
             std::string("Skor Tiap Faktor"),
             std::string(application::SAMPLE_FACTORS[0].factors[0].name),
             std::string("Rumusan Strategi"),
             std::string(application::SAMPLE_STRATEGIES[0].texts[0]),
         })
        EXPECT_THAT(text, HasSubstr(expected));

    // Taken after the export, which only reads the project, so the reference report is built from
    // the same data.
    const application::ProjectSnapshot snapshot = *service_.project_snapshot();
    const fs::path expected = infrastructure::exporters::export_report_pdf(
        out_.path() / "expected.pdf", *snapshot.project, snapshot.result);
    EXPECT_EQ(text, text_of(expected));
    EXPECT_EQ(
        dialogs_->infos(),
        (std::vector<gui::Shown>{{"Ekspor selesai", "Berkas disimpan di:\n" + written.string()}}));
}

}  // namespace
}  // namespace tralvo::presentation::page_test

// The five exports of the demonstration project against checked-in files,
// and the factor and assessment exports read back by the import.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/application/services/project_service.hpp"
#include "tralvo/infrastructure/exporters/csv_exporter.hpp"
#include "tralvo/infrastructure/importers/csv_importer.hpp"

#include "support/identity_source.hpp"
#include "support/temp_home.hpp"

namespace tralvo::infrastructure {
namespace {

namespace fs = std::filesystem;
using application::ProjectService;
using domain::Project;
using test_support::TempHome;

// Keeps projects in memory, as the service's store.
class MemoryRepository : public application::ProjectRepository {
  public:
    std::vector<Project> list_all() override { return projects_; }
    // The caller gets a copy, so a change to it reaches the store only through save.
    std::optional<Project> get(std::string_view project_id) override {
        for (const Project& p : projects_) {
            if (p.id == project_id) return p;
        }
        return std::nullopt;
    }
    void save(const Project& project) override {
        // A project with a known id is overwritten in place, which keeps its position in list_all
        // and its id unique. Only an unknown id is appended.
        for (Project& p : projects_) {
            if (p.id == project.id) {
                p = project;
                return;
            }
        }
        projects_.push_back(project);
    }
    void remove(std::string_view project_id) override {
        // An id that is not stored removes nothing and raises no error.
        std::erase_if(projects_, [&](const Project& p) { return p.id == project_id; });
    }

  private:
    std::vector<Project> projects_;
};

// The checked-in files under the test data folder, or beside this source
// when the variable is not set.
fs::path golden(std::string_view name) {
    const char* root = std::getenv("TRALVO_TEST_DATA");
    // A variable that is set but empty counts as not set; otherwise the path would start at
    // "infrastructure" in the working directory.
    const fs::path folder = root != nullptr && *root != '\0'
                                ? fs::path(root) / "infrastructure" / "exporters"
                                : fs::path(__FILE__).parent_path();
    return folder / "golden" / name;
}

class SampleExportsTest : public ::testing::Test {
  protected:
    // The sample project has to be created before the snapshot is taken, because the tests read
    // the project and its result from that snapshot. The service is initialised in the member
    // list, so it is ready when the body runs.
    SampleExportsTest()
        : service_(std::make_shared<MemoryRepository>(),
                   {.identity_source = test_support::identity_source()}) {
        application::create_sample_project(service_);
        snapshot_ = *service_.project_snapshot();
    }

    // The reference points into snapshot_, so it holds only as long as that snapshot is kept. The
    // tests never replace it.
    const Project& project() const { return *snapshot_->project; }
    fs::path file(std::string_view name) const { return home_.path() / name; }

    TempHome home_;
    ProjectService service_;
    std::optional<application::ProjectSnapshot> snapshot_;
};

TEST_F(SampleExportsTest, MatchTheCheckedInFilesByteForByte) {
    // All five files are written while this table is built, before the first comparison, so they
    // need different names. The assessment export covers the first expert only; the comparison
    // takes its experts and rows from the service instead of the snapshot.
    const struct {
        std::string_view name;
        fs::path written;
    } exports[] = {
        {"faktor.csv", exporters::export_factors_csv(file("faktor"), project())},
        {"penilaian.csv",
         exporters::export_assessments_csv(file("penilaian"), project(), project().experts[0])},
        {"perbandingan.csv",
         exporters::export_comparison_csv(file("perbandingan"), service_.list_experts(),
                                          service_.comparison())},
        {"hasil.csv", exporters::export_result_csv(file("hasil"), project(), snapshot_->result)},
        {"strategi.csv", exporters::export_strategies_csv(file("strategi"), project())},
    };
    for (const auto& e : exports) {
        const auto expected = TempHome::read(golden(e.name));
        // Reading gives an optional, and two empty ones compare equal. Without this check a
        // missing golden file could match an export that cannot be read either.
        ASSERT_TRUE(expected.has_value()) << golden(e.name);
        EXPECT_EQ(TempHome::read(e.written), expected) << e.name;
    }
}

TEST_F(SampleExportsTest, FactorExportReadsBackAsTheProjectsFactors) {
    const auto imported =
        importers::read_factors_csv(exporters::export_factors_csv(file("faktor"), project()));
    EXPECT_EQ(imported.skipped, 0);
    // The loop indexes both lists by the same number, so their sizes must agree before it starts.
    ASSERT_EQ(imported.rows.size(), project().factors.size());
    for (std::size_t i = 0; i < imported.rows.size(); ++i) {
        const domain::Factor& factor = project().factors[i];
        // The comparison covers category, name, description and action, the values that the export
        // writes. Identity and position have no column in the file.
        EXPECT_EQ(imported.rows[i], (application::FactorInput{factor.category, factor.name,
                                                              factor.description, factor.action}));
    }
}

TEST_F(SampleExportsTest, AssessmentExportReadsBackAsTheExpertsAssessments) {
    // Each round writes to the same path, so the file has to be read back before the next expert's
    // export replaces it.
    for (const domain::Expert& expert : project().experts) {
        const auto imported = importers::read_assessments_csv(
            exporters::export_assessments_csv(file("penilaian"), project(), expert));
        // Nothing may be skipped, so this needs sample experts who have assessed each factor. A
        // gap would be exported as empty cells and counted as skipped on import.
        EXPECT_EQ(imported.skipped, 0);
        ASSERT_EQ(imported.rows.size(), project().factors.size());
        for (const application::AssessmentInput& row : imported.rows) {
            // An imported row knows its factor by name only, so the identity needed for
            // assessment_for is looked up here. The first match is taken, which relies on distinct
            // names in the sample project.
            const auto factor =
                std::find_if(project().factors.begin(), project().factors.end(),
                             [&](const auto& f) { return f.name == row.factor_name; });
            ASSERT_NE(factor, project().factors.end()) << row.factor_name;
            const auto assessment = expert.assessment_for(factor->id);
            ASSERT_TRUE(assessment.has_value());
            // The numbers are compared exactly although the file holds four decimals. This works
            // only while the sample weights and ratings need no more than that.
            EXPECT_EQ(row.weight, assessment->weight());
            EXPECT_EQ(row.rating, assessment->rating());
        }
    }
}

// Texts that need quoting, every category, and gaps in the assessments.
TEST(CsvRoundTrip, DifficultTextsSurviveExportAndImport) {
    TempHome home;
    using domain::Factor;
    using domain::FactorCategory;
    domain::Expert expert("e1", "Ani");
    // 0.125 is written as 0,1250 and so comes back unchanged. A value such as 1/6 would return as
    // 0.1667 and fail the exact comparison below.
    expert.set_assessment("f1", 0.125, 3.5);
    expert.set_assessment("f3", 2.5, 1);
    // The texts hold the separator, quotes, line breaks, other common separators such as
    // semicolon, bar and tab, and leading signs that look like formulas. Each must come back as
    // text in the cell it came from.
    const Project project(
        "p1", "Uji", "", domain::RatingScale::SKALA_1_4, domain::AggregationMethod::ARITMATIK,
        domain::WeightInputMode::MANUAL,
        {Factor("f1", FactorCategory::STRENGTH, "Mutu, \"rasa\" khas", "Dua\nbaris", "a;b|c\td"),
         Factor("f2", FactorCategory::WEAKNESS, "=1+2", "-catatan", "@aksi"),
         Factor("f3", FactorCategory::OPPORTUNITY, "Pasar \xE2\x80\x94 daring \xCE\xA3", "", ""),
         Factor("f4", FactorCategory::THREAT, "Harga\r\nbahan", "\"", ",")},
        {expert});

    const auto factors =
        importers::read_factors_csv(exporters::export_factors_csv(home.path() / "f", project));
    ASSERT_EQ(factors.rows.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const Factor& f = project.factors[i];
        // The import reads CR LF inside a cell as LF, like every line end.
        std::string name = f.name;
        // Only the name of "f4" has a CR: "Harga\r\nbahan" becomes "Harga\nbahan". Dropping one
        // character is enough because no name here holds a second CR.
        if (const auto cr = name.find('\r'); cr != std::string::npos) name.erase(cr, 1);
        EXPECT_EQ(factors.rows[i],
                  (application::FactorInput{f.category, name, f.description, f.action}));
    }

    const auto assessments = importers::read_assessments_csv(
        exporters::export_assessments_csv(home.path() / "a", project, expert));
    // Only "f1" and "f3" were assessed, so the import gives two rows, in the order of the exported
    // table.
    EXPECT_EQ(assessments.rows, (std::vector<application::AssessmentInput>{
                                    {"Mutu, \"rasa\" khas", 0.125, 3.5},
                                    {"Pasar \xE2\x80\x94 daring \xCE\xA3", 2.5, 1.0}}));
    // "f2" and "f4" were exported with empty weight and rating cells, and these are the two rows
    // counted as skipped.
    EXPECT_EQ(assessments.skipped, 2);
}

}  // namespace
}  // namespace tralvo::infrastructure

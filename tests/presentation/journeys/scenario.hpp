#pragma once

// The journeys' one scenario: a small coffee shop's SWOT analysis, as its
// owner types it in, and the driver that takes the real main window through
// the first start with it: the first-run About, a new project through the
// form, four factors, two experts, every assessment, the analysis pages,
// two strategies, every export, and the exit command.
//
//   FirstJourney journey(start(), coffee_shop(), exports());
//   journey.run();                       // every step with its checks
//   const PagesSeen before = journey.pages_seen();
//
// What the analysis pages must show comes from a ProjectService of its own,
// fed the same data through its API (reference_service), not from the
// window's.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tralvo/application/services/project_service.hpp"
#include "tralvo/domain/enums.hpp"
#include "tralvo/presentation/views/matrix/matrix_cells.hpp"

#include "journey_fixture.hpp"

namespace tralvo::presentation::journey {

struct FactorEntry {
    domain::FactorCategory category;
    std::string name;
    std::string description;
};

struct ExpertEntry {
    std::string name;
    std::string typed_weight;  // as typed into the form
    double weight;
};

// One expert's weight and rating of one factor, as typed and as meant.
struct AssessmentEntry {
    std::size_t expert;
    std::size_t factor;
    std::string typed_weight;
    std::string typed_rating;
    double weight;
    double rating;
};

struct StrategyEntry {
    presentation::StrategyCell cell;
    std::string text;
    bool by_return;  // added with Return in the entry, not the add button
};

struct Scenario {
    std::string project;
    std::string description;
    domain::RatingScale rating_scale;
    domain::AggregationMethod aggregation_method;
    domain::WeightInputMode weight_input_mode;
    std::vector<FactorEntry> factors;
    std::vector<ExpertEntry> experts;
    std::vector<AssessmentEntry> assessments;
    std::vector<StrategyEntry> strategies;
};

const Scenario& coffee_shop();

// The scenario given to a service over a store in memory, through the
// service's own operations.
std::unique_ptr<application::ProjectService> reference_service(const Scenario& scenario);

// Where a hook of the first journey runs.
enum class Stage {
    FactorsAdded,         // on the factor page, the factors listed
    FirstExpertAssessed,  // on the assessment page, the first expert's rows filled
    StrategiesAdded,      // on the matrix page, the strategies listed
};

// What each page shows, in page order, with the status bar's and the
// sidebar's summaries.
struct PagesSeen {
    std::vector<std::pair<domain::ViewMode, std::vector<std::string>>> pages;
    std::string status_summary;
    std::string sidebar_summary;

    bool operator==(const PagesSeen&) const = default;
};

// The export files of the first journey, by what wrote them.
struct ExportFiles {
    std::filesystem::path report_pdf;                    // result page, "Laporan PDF"
    std::filesystem::path result_csv;                    // result page, "Ekspor Hasil"
    std::filesystem::path result_factors;                // result page, "Ekspor Faktor"
    std::filesystem::path strategies_csv;                // result page, "Ekspor Strategi"
    std::filesystem::path factors_csv;                   // factor page
    std::vector<std::filesystem::path> assessment_csvs;  // assessment page, per expert
    std::filesystem::path comparison_csv;                // comparison page
};

class FirstJourney {
  public:
    FirstJourney(Start& start, const Scenario& scenario, std::filesystem::path exports,
                 std::function<void(Stage)> hook = {});

    // Every step in order, each checked; stops at the first fatal failure.
    void run();

    void close_first_run_about();
    void create_project();
    void add_factors();
    void add_experts();
    void assess_everything();
    void check_comparison();
    void check_result();
    void add_strategies();
    void export_result_page();
    void export_csv_pages();
    void quit();

    // Visits every page through the sidebar and reads what it shows; ends
    // on the page shown before.
    PagesSeen pages_seen();

    const ExportFiles& files() const noexcept { return files_; }
    const application::ProjectService& reference() const noexcept { return *reference_; }

  private:
    MainWindow& window() const { return start_.window(); }
    void show_by_sidebar(domain::ViewMode mode);
    // The save dialog answered with `exports_ / name`; the button clicked
    // and "Ekspor selesai" closed.
    std::filesystem::path export_through(const std::string& button, const std::string& name);

    Start& start_;
    const Scenario& scenario_;
    std::filesystem::path exports_;
    std::function<void(Stage)> hook_;
    std::unique_ptr<application::ProjectService> reference_;
    ExportFiles files_;
};

// What every page shows in `window`, visited through the sidebar.
PagesSeen pages_seen(MainWindow& window);

}  // namespace tralvo::presentation::journey

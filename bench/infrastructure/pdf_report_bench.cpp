// The PDF report of the demonstration project and of a large project (500
// factors, 40 strategies): rendered to bytes in memory, and exported whole to
// a file (layout, libharu, the durable write). With TRALVO_BENCH_PDF_DIR set,
// the exported reports stay in that folder (contoh.pdf, besar.pdf), for
// comparing their pages with those of another build; pdf_peer.py lays out
// the large report with ReportLab.

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include "tralvo/application/ports.hpp"
#include "tralvo/application/sample_data.hpp"
#include "tralvo/application/services/project_service.hpp"
#include "tralvo/application/services/swot_service.hpp"
#include "tralvo/domain/strategy_cells.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_document.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_exporter.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_layout.hpp"
#include "tralvo/infrastructure/pdf/pdf_document.hpp"
#include "tralvo/platform/platform.hpp"

namespace {

namespace fs = std::filesystem;
namespace domain = tralvo::domain;
namespace exporters = tralvo::infrastructure::exporters;
namespace report = tralvo::infrastructure::exporters::pdf_report;

// Keeps nothing: the sample only needs its saves to succeed.
class NoStore final : public tralvo::application::ProjectRepository {
  public:
    std::vector<domain::Project> list_all() override { return {}; }
    // Nothing can be read back from here, so a caller has to take its project from the service.
    std::optional<domain::Project> get(std::string_view) override { return std::nullopt; }
    void save(const domain::Project&) override {}
    void remove(std::string_view) override {}
};

// The result must have been calculated from this same project, since the report is made from both
// together.
struct Report {
    std::shared_ptr<const domain::Project> project;
    domain::SwotResult result;
};

Report sample_report() {
    tralvo::application::ProjectService service(
        std::make_shared<NoStore>(), {.identity_source = tralvo::platform::secure_random});
    // Has to run before the snapshot is taken, because the snapshot is dereferenced without a
    // check.
    tralvo::application::create_sample_project(service);
    auto snapshot = service.project_snapshot();
    return {snapshot->project, snapshot->result};
}

constexpr int kFactors = 500;
constexpr int kStrategies = 40;

// The 500 factors fall evenly on four categories, 125 each, and the 40 strategies on four cells,
// 10 each.
Report large_report() {
    std::vector<domain::Factor> factors;
    for (int i = 0; i < kFactors; ++i) {
        // The ampersand and the angle brackets look like markup, so the report has to cope with
        // them in plain names. Factor 499 takes category index 3 and a last argument of 499 / 4 =
        // 124.
        factors.emplace_back(
            fmt::format("f{:04}", i), domain::FACTOR_CATEGORIES[i % 4],
            fmt::format("Faktor nomor {} dengan nama yang cukup panjang & <jelas>", i), "", "",
            i / 4);
    }
    std::vector<domain::Expert> experts;
    for (int e = 0; e < 3; ++e) {
        domain::Expert expert(fmt::format("e{}", e), fmt::format("Ahli {}", e), 1.0 + e);
        // The ids repeat the format used for the factors, which is what ties the two together.
        // Expert 2 on factor 3 gets 1 + 5 % 4 = 2 and 1 + 6 % 4 = 3.
        for (int i = 0; i < kFactors; ++i)
            expert.set_assessment(fmt::format("f{:04}", i), 1 + (i + e) % 4, 1 + (i * e) % 4);
        experts.push_back(std::move(expert));
    }
    domain::StrategyMap strategies;
    for (int s = 0; s < kStrategies; ++s) {
        // Indexing the map creates a cell's list on first use. The text counts from one: s = 5
        // goes to cell index 1 as "Strategi 6".
        strategies[domain::STRATEGY_CELLS[s % 4]].push_back(fmt::format(
            "Strategi {}: memperkuat kemitraan dengan pemasok lokal agar biaya bahan baku tetap "
            "terkendali sambil memperluas penjualan daring ke kota-kota sekitar.",
            s + 1));
    }
    // Factors and experts are moved in and must not be used afterwards.
    auto project = std::make_shared<const domain::Project>(
        "p", "Proyek besar", "Lima ratus faktor dan empat puluh strategi.",
        domain::RatingScale::SKALA_1_4, domain::AggregationMethod::ARITMATIK,
        domain::WeightInputMode::RELATIF, std::move(factors), std::move(experts), strategies);
    return {project, tralvo::application::SwotService().calculate(*project)};
}

// localtime_r fills the caller's own struct, where localtime would return a shared static one.
std::tm created() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

void render(benchmark::State& state, const Report& r) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The story is built inside the loop, so the time covers everything from the project to
        // the finished bytes, including reading the clock.
        const std::string pdf = tralvo::infrastructure::pdf::render_pdf(
            report::report_story(*r.project, r.result, created()), report::PAGE,
            report::report_info(*r.project), report::footer);
        // Each iteration overwrites the size, so the counter shows the last report rendered.
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void export_file(benchmark::State& state, const Report& r, std::string_view name) {
    // An empty value counts the same as an unset variable.
    const char* kept = std::getenv("TRALVO_BENCH_PDF_DIR");
    // Kept reports have fixed names, so a later run replaces them; temporary ones carry the
    // process id to keep runs apart.
    const fs::path path =
        kept != nullptr && *kept != '\0'
            ? fs::path(kept) / fmt::format("{}.pdf", name)
            : fs::temp_directory_path() / fmt::format("tralvo-bench-{}-{}.pdf", ::getpid(), name);
    for (auto _ : state)
        benchmark::DoNotOptimize(exporters::export_report_pdf(path, *r.project, r.result));
    // This condition must stay the exact opposite of the one that chose the folder, or a report
    // meant to be kept would be deleted.
    if (kept == nullptr || *kept == '\0') fs::remove(path);
}

void BM_RenderSampleReport(benchmark::State& state) {
    // The report is built before render starts its loop, so that work is not timed, and the
    // temporary lives until render returns.
    render(state, sample_report());
}
void BM_RenderLargeReport(benchmark::State& state) {
    // The library may call this function several times while it looks for a suitable iteration
    // count, and each call builds the large report anew, outside the timing.
    render(state, large_report());
}
void BM_ExportSampleReport(benchmark::State& state) {
    export_file(state, sample_report(), "contoh");
}
void BM_ExportLargeReport(benchmark::State& state) {
    export_file(state, large_report(), "besar");
}

BENCHMARK(BM_RenderSampleReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLargeReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportSampleReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportLargeReport)->Unit(benchmark::kMillisecond);

}  // namespace

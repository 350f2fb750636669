// Exporting the result, the factors and one expert's assessments of a
// project with 1,000 or 100,000 factors and five experts, each written over
// the file of the run before. csv_peer.py does the same with Python's csv
// module, for comparison.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include "tralvo/application/services/swot_service.hpp"
#include "tralvo/domain/project.hpp"
#include "tralvo/infrastructure/exporters/csv_exporter.hpp"

namespace {

namespace fs = std::filesystem;
namespace exporters = tralvo::infrastructure::exporters;
namespace domain = tralvo::domain;

constexpr int kExperts = 5;

// Factors and assessments are built in separate passes and meet only through their ids.
domain::Project large_project(int factor_count) {
    std::vector<domain::Factor> factors;
    for (int i = 0; i < factor_count; ++i) {
        // The comma in the name and the quotes in the description force quoted cells, so the
        // export pays for escaping too. Factor 7 takes category index 3 and a last argument of 7 /
        // 4 = 1.
        factors.emplace_back(fmt::format("f{:06}", i), domain::FACTOR_CATEGORIES[i % 4],
                             fmt::format("Faktor, nomor {}", i),
                             fmt::format("Keterangan \"{}\"", i), "Tindakan", i / 4);
    }
    std::vector<domain::Expert> experts;
    for (int e = 0; e < kExperts; ++e) {
        domain::Expert expert(fmt::format("e{}", e), fmt::format("Ahli {}", e), 1.0 + e);
        for (int i = 0; i < factor_count; ++i) {
            // The id format must stay the same as the one given to the factors above, or the
            // assessments would belong to no factor. Expert 1 on factor 3 gets 1 + 4 % 4 = 1 and 1
            // + 3 % 4 = 4.
            expert.set_assessment(fmt::format("f{:06}", i), 1 + (i + e) % 4, 1 + (i * e) % 4);
        }
        experts.push_back(std::move(expert));
    }
    return domain::Project("p", "Proyek besar", "", domain::RatingScale::SKALA_1_4,
                           domain::AggregationMethod::ARITMATIK, domain::WeightInputMode::RELATIF,
                           std::move(factors), std::move(experts));
}

// The process id keeps simultaneous runs from writing over each other, and the name keeps the
// three exports of one run apart.
fs::path target(std::string_view name) {
    return fs::temp_directory_path() / fmt::format("tralvo-bench-{}-{}.csv", ::getpid(), name);
}

void BM_ExportResult(benchmark::State& state) {
    const int factor_count = static_cast<int>(state.range(0));
    const domain::Project project = large_project(factor_count);
    // Calculated before the loop, so only the export is timed.
    const domain::SwotResult result = tralvo::application::SwotService().calculate(project);
    const fs::path path = target("hasil");
    for (auto _ : state)
        benchmark::DoNotOptimize(exporters::export_result_csv(path, project, result));
    // The items per run are a formula kept by hand: 1,000 factors count as 1 + 1,000 + 1 + 11 =
    // 1,013. If the export gains or loses rows, this has to follow or the reported rate is off.
    state.SetItemsProcessed(state.iterations() * (1 + factor_count + 1 + 11));
    fs::remove(path);
}

void BM_ExportFactors(benchmark::State& state) {
    const int factor_count = static_cast<int>(state.range(0));
    const domain::Project project = large_project(factor_count);
    const fs::path path = target("faktor");
    for (auto _ : state)
        benchmark::DoNotOptimize(exporters::export_factors_csv(path, project));
    state.SetItemsProcessed(state.iterations() * (1 + factor_count));
    fs::remove(path);
}

void BM_ExportAssessments(benchmark::State& state) {
    const int factor_count = static_cast<int>(state.range(0));
    const domain::Project project = large_project(factor_count);
    const fs::path path = target("penilaian");
    for (auto _ : state) {
        // Only the first of the five experts is exported, so the item count depends on the factors
        // alone.
        benchmark::DoNotOptimize(
            exporters::export_assessments_csv(path, project, project.experts[0]));
    }
    state.SetItemsProcessed(state.iterations() * (1 + factor_count));
    fs::remove(path);
}

// The second size is a hundred times the first, so the time per item stays about level if an
// export is linear.
BENCHMARK(BM_ExportResult)->Arg(1000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFactors)->Arg(1000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAssessments)->Arg(1000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

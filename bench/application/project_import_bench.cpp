// Importing factors into a project that already holds some: the service's
// part of a CSV import (every row becomes a factor with a new identity that
// no factor or expert of the project has), over a store that keeps nothing.
// The time per imported row ("per_row") stays flat when the import is
// linear in the rows and in the project's size.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "tralvo/application/dto.hpp"
#include "tralvo/application/ports.hpp"
#include "tralvo/application/services/project_service.hpp"
#include "tralvo/domain/domain.hpp"

namespace {

namespace application = tralvo::application;
namespace domain = tralvo::domain;

// Hands out one project at the start and keeps none of the saves.
class OneProjectStore final : public application::ProjectRepository {
  public:
    explicit OneProjectStore(domain::Project project) : project_(std::move(project)) {}
    std::vector<domain::Project> list_all() override { return {project_}; }
    std::optional<domain::Project> get(std::string_view) override { return project_; }
    void save(const domain::Project&) override {}
    void remove(std::string_view) override {}

  private:
    domain::Project project_;
};

// A project of `factors` factors and ten experts, with identities as the
// program draws them.
domain::Project existing_project(std::int64_t factors) {
    std::vector<domain::Factor> made;
    made.reserve(static_cast<std::size_t>(factors));
    for (std::int64_t i = 0; i < factors; ++i) {
        made.emplace_back(fmt::format("{:08x}", 0x10000000 + i),
                          domain::FACTOR_CATEGORIES[static_cast<std::size_t>(i % 4)],
                          "Faktor yang sudah ada " + std::to_string(i), "", "", i / 4);
    }
    std::vector<domain::Expert> experts;
    for (int e = 0; e < 10; ++e)
        experts.emplace_back(fmt::format("{:08x}", 0x20000000 + e), "Ahli", 1.0);
    return domain::Project("00000001", "Proyek besar", "", domain::RatingScale::SKALA_1_4,
                           domain::AggregationMethod::ARITMATIK, domain::WeightInputMode::RELATIF,
                           std::move(made), std::move(experts));
}

application::FactorImportResult rows_of(std::int64_t rows) {
    application::FactorImportResult file;
    file.rows.reserve(static_cast<std::size_t>(rows));
    for (std::int64_t i = 0; i < rows; ++i) {
        file.rows.push_back({.category = domain::FACTOR_CATEGORIES[static_cast<std::size_t>(i % 4)],
                             .name = "Faktor impor " + std::to_string(i),
                             .description = "Keterangan",
                             .action = "Tindakan"});
    }
    return file;
}

// A counter-based source: cheap, and every draw differs, so that the
// identity checks are what is measured.
domain::RandomBytes counting_source() {
    auto next = std::make_shared<std::uint32_t>(0x9e3779b9u);
    return [next](std::span<std::byte> out) {
        *next = *next * 1664525u + 1013904223u;
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<std::byte>(*next >> (8 * (i % 4)));
    };
}

// Arguments: the factors the project holds, the rows imported.
void BM_ImportFactors(benchmark::State& state) {
    const auto store = std::make_shared<OneProjectStore>(existing_project(state.range(0)));
    const application::FactorImportResult file = rows_of(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto service = std::make_unique<application::ProjectService>(
            store, application::ProjectServiceOptions{.identity_source = counting_source()});
        state.ResumeTiming();
        benchmark::DoNotOptimize(service->import_factors(file));
        state.PauseTiming();
        service.reset();  // the project is freed outside the measured time
        state.ResumeTiming();
    }
    state.counters["per_row"] = benchmark::Counter(
        static_cast<double>(state.range(1)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ImportFactors)
    ->Args({0, 10'000})
    ->Args({0, 20'000})
    ->Args({0, 40'000})
    ->Args({50'000, 200'000})
    ->Args({0, 1'000'000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

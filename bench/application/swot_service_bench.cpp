// The calculation on a large panel: 1,000 factors and 100 experts who
// assessed every factor (100,000 assessments), alone and as the project list
// computes it for 20 such projects; the same panel where each expert left
// about one factor in ten unassessed, a different one each (BM_CalculateSparse);
// and a long one of 50,000 factors and 25 experts (1,250,000 assessments,
// BM_CalculateManyFactors), whose tables no longer fit the caches. The
// counter "per_assessment" is the time per assessment held.

#include <cstddef>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "tralvo/application/ports.hpp"
#include "tralvo/application/services/project_service.hpp"
#include "tralvo/application/services/swot_service.hpp"
#include "tralvo/domain/domain.hpp"

namespace {

using tralvo::domain::Expert;
using tralvo::domain::Factor;
using tralvo::domain::Project;

constexpr std::size_t kFactors = 1000;
constexpr std::size_t kExperts = 100;
constexpr double kAssessments = static_cast<double>(kFactors * kExperts);

// The large panel, or one of `factors` and `experts`; with `left_out` above
// 0, each expert leaves that share of the factors unassessed, chosen at
// random for each expert.
Project large_project(std::size_t seed, tralvo::domain::AggregationMethod method,
                      double left_out = 0.0, std::size_t factor_count = kFactors,
                      std::size_t expert_count = kExperts) {
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
    std::uniform_real_distribution<double> on_scale(1.0, 4.0);
    std::bernoulli_distribution skipped(left_out);
    std::vector<Factor> factors;
    factors.reserve(factor_count);
    for (std::size_t i = 0; i < factor_count; ++i) {
        factors.emplace_back(std::to_string(10000000 + i), tralvo::domain::FACTOR_CATEGORIES[i % 4],
                             "Faktor", "", "", static_cast<std::int64_t>(i / 4));
    }
    std::vector<Expert> experts;
    experts.reserve(expert_count);
    for (std::size_t e = 0; e < expert_count; ++e) {
        Expert expert(std::to_string(20000000 + e), "Ahli", on_scale(rng));
        for (const Factor& factor : factors) {
            if (skipped(rng)) continue;
            expert.set_assessment(factor.id, on_scale(rng), on_scale(rng));
        }
        experts.push_back(std::move(expert));
    }
    return Project(
        std::to_string(30000000 + seed), "Proyek besar", "", tralvo::domain::RatingScale::SKALA_1_4,
        method, tralvo::domain::WeightInputMode::RELATIF, std::move(factors), std::move(experts));
}

void per_assessment(benchmark::State& state, double assessments) {
    state.counters["per_assessment"] = benchmark::Counter(
        assessments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

double assessments_in(const Project& project) {
    double n = 0;
    for (const Expert& expert : project.experts)
        n += static_cast<double>(expert.assessments.size());
    return n;
}

// The calculation of one panel by the method the benchmark's argument names.
void calculate_panel(benchmark::State& state, double left_out, std::size_t factors = kFactors,
                     std::size_t experts = kExperts) {
    const auto method = static_cast<tralvo::domain::AggregationMethod>(state.range(0));
    const Project project = large_project(1, method, left_out, factors, experts);
    const tralvo::application::SwotService service;
    for (auto _ : state)
        benchmark::DoNotOptimize(service.calculate(project));
    per_assessment(state, assessments_in(project));
}

void each_method(benchmark::internal::Benchmark* b) {
    b->ArgName("method");
    for (const auto method : {tralvo::domain::AggregationMethod::ARITMATIK,
                              tralvo::domain::AggregationMethod::GEOMETRIS,
                              tralvo::domain::AggregationMethod::TERBOBOT}) {
        b->Arg(static_cast<int>(method));
    }
    b->Unit(benchmark::kMillisecond);
}

void BM_Calculate(benchmark::State& state) {
    calculate_panel(state, 0.0);
}
BENCHMARK(BM_Calculate)->Apply(each_method);

void BM_CalculateSparse(benchmark::State& state) {
    calculate_panel(state, 0.1);
}
BENCHMARK(BM_CalculateSparse)->Apply(each_method);

void BM_CalculateManyFactors(benchmark::State& state) {
    calculate_panel(state, 0.0, 50000, 25);
}
BENCHMARK(BM_CalculateManyFactors)->Apply(each_method);

// Hands out a fixed set of projects once, as the project file would.
class FixedStore : public tralvo::application::ProjectRepository {
  public:
    explicit FixedStore(std::vector<Project> projects) : projects_(std::move(projects)) {}
    std::vector<Project> list_all() override { return std::move(projects_); }
    std::optional<Project> get(std::string_view) override { return std::nullopt; }
    void save(const Project&) override {}
    void remove(std::string_view) override {}

  private:
    std::vector<Project> projects_;
};

void BM_ListProjects(benchmark::State& state) {
    constexpr std::size_t kProjects = 20;
    std::vector<Project> projects;
    for (std::size_t i = 0; i < kProjects; ++i) {
        projects.push_back(large_project(i, tralvo::domain::AggregationMethod::ARITMATIK));
    }
    // Listing draws no identity; the service still needs a source.
    std::mt19937 rng(1);
    const tralvo::application::ProjectService service(
        std::make_shared<FixedStore>(std::move(projects)),
        {.identity_source = [rng](std::span<std::byte> out) mutable {
            for (std::byte& b : out)
                b = static_cast<std::byte>(rng());
        }});
    for (auto _ : state)
        benchmark::DoNotOptimize(service.list_projects());
    per_assessment(state, kAssessments * kProjects);
}
BENCHMARK(BM_ListProjects)->Unit(benchmark::kMillisecond);

}  // namespace

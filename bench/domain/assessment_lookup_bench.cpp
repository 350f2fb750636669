// Reading a panel of 100 experts × 1,000 factors the way the calculation
// does: every expert asked about every factor, and each factor's values
// aggregated.

#include <random>
#include <span>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tralvo/domain/calculation.hpp"
#include "tralvo/domain/project.hpp"

namespace {

using namespace tralvo::domain;

// The two counts also scale the item totals below: one lookup iteration makes 1,000 × 100 =
// 100,000 lookups, so the reported rate is per lookup.
constexpr int kFactors = 1000;
constexpr int kExperts = 100;

// Built on the first call and then shared by both lookup benchmarks. The reference is const, so
// neither can change what the other reads.
const Project& panel() {
    static const Project project = [] {
        // The fixed seed gives the same byte stream on every run.
        std::mt19937 rng(1);
        const RandomBytes source = [&rng](std::span<std::byte> out) {
            for (std::byte& b : out)
                b = static_cast<std::byte>(rng());
        };
        Project p("p", "Panel");
        // i % 4 deals the factors evenly over four categories, 250 to each.
        for (int i = 0; i < kFactors; ++i) {
            p.add_factor(Factor::create([&](std::string_view id) { return p.has_member_id(id); },
                                        source, FACTOR_CATEGORIES[static_cast<std::size_t>(i % 4)],
                                        "Faktor " + std::to_string(i)));
        }
        for (int e = 0; e < kExperts; ++e) {
            Expert expert = Expert::create({}, source, "Ahli " + std::to_string(e));
            // The factors must already be in p here, because the assessments are stored under
            // their ids.
            for (const Factor& f : p.factors) {
                // Expert 5 on a factor of order 2 gets 1.0 + 5 % 3 = 3.0 and 1.0 + 7 % 4 = 4.0.
                expert.set_assessment(f.id, 1.0 + e % 3,
                                      1.0 + static_cast<double>((e + f.order) % 4));
            }
            p.add_expert(std::move(expert));
        }
        return p;
    }();
    return project;
}

// Factor by factor, each expert in turn, keyed by the factor's text.
void BM_AssessmentForFactorMajor(benchmark::State& state) {
    // Fetched before the loop, so the one-time construction of the panel is not timed.
    const Project& project = panel();
    for (auto _ : state) {
        double sum = 0;
        for (const Factor& f : project.factors) {
            for (const Expert& e : project.experts) {
                // A lookup without an assessment would add nothing to the sum. In this panel every
                // expert has assessed every factor.
                if (const auto a = e.assessment_for(f.id)) sum += a->rating();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kFactors * kExperts);
}
BENCHMARK(BM_AssessmentForFactorMajor)->Unit(benchmark::kMillisecond);

// The same with the factor's key hashed once for all experts.
void BM_AssessmentForHashedKey(benchmark::State& state) {
    const Project& project = panel();
    for (auto _ : state) {
        double sum = 0;
        for (const Factor& f : project.factors) {
            // Belongs to this one factor, so it is built inside the factor loop: 1,000 keys per
            // iteration serve 100,000 lookups.
            const HashedKey key(f.id);
            for (const Expert& e : project.experts) {
                if (const auto a = e.assessment_for(key)) sum += a->rating();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kFactors * kExperts);
}
BENCHMARK(BM_AssessmentForHashedKey)->Unit(benchmark::kMillisecond);

// One factor's 100 values by each method (0 arithmetic, 1 geometric, 2 weighted).
void BM_AggregatePerFactor(benchmark::State& state) {
    // The argument is used directly as an index, so the registered range 0 to 2 has to stay within
    // the array.
    const auto method = AGGREGATION_METHODS[static_cast<std::size_t>(state.range(0))];
    std::vector<double> values(kExperts), weights(kExperts, 1.5);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = 1.0 + static_cast<double>(i % 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(aggregate_values(values, method, weights));
    }
    state.SetItemsProcessed(state.iterations() * kExperts);
}
BENCHMARK(BM_AggregatePerFactor)->DenseRange(0, 2);

}  // namespace

// The expert page's refresh, as the main window runs it on every show, on a
// project of 200 experts who each assessed a third of its 60 factors, with
// contact texts and two-line notes: "refresh" alone, and "refresh_and_draw"
// with the idle work that lays out and draws the rows.
//
// It needs an X display; run it by hand under Xvfb:
//   tools/virtual-screen build/default/bench/expert_view_bench

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tralvo/presentation/views/expert_view.hpp"

#include "page_bench.hpp"

namespace {

namespace app = tralvo::application;
namespace domain = tralvo::domain;
namespace ui = tralvo::presentation;

constexpr std::size_t kExperts = 200;
constexpr std::size_t kFactors = 60;

domain::Project project() {
    std::vector<domain::Factor> factors;
    for (std::size_t i = 0; i < kFactors; ++i)
        factors.emplace_back(std::to_string(10000000 + i), domain::FACTOR_CATEGORIES[i % 4],
                             "Faktor " + std::to_string(i), "", "",
                             static_cast<std::int64_t>(i / 4));
    std::vector<domain::Expert> experts;
    experts.reserve(kExperts);
    for (std::size_t e = 0; e < kExperts; ++e) {
        const std::string n = std::to_string(e);
        // Weights such as 0.5, 0.833333 and 2.5: the general number form at work.
        domain::Expert expert(std::to_string(20000000 + e), "Ahli nomor " + n,
                              0.5 + static_cast<double>(e % 7) / 3.0, "0812" + n,
                              "ahli" + n + "@contoh.id", "Dinas Pariwisata\nBidang " + n);
        for (std::size_t f = 0; f < factors.size(); f += 3)
            expert.set_assessment(factors[f].id, 1.0, 3.0);
        experts.push_back(std::move(expert));
    }
    return domain::Project("30000000", "Proyek besar", "", domain::RatingScale::SKALA_1_4,
                           domain::AggregationMethod::ARITMATIK, domain::WeightInputMode::RELATIF,
                           std::move(factors), std::move(experts));
}

void run(benchmark::State& state, bool draw) {
    std::vector<domain::Project> projects;
    projects.push_back(project());
    app::ProjectService service = tralvo::bench::fixed_service(std::move(projects));
    tralvo::bench::runtime();  // Tk before the theme
    ui::Theme theme(".");
    theme.apply(ui::ThemeMode::Light);
    auto page = tralvo::bench::open_page<ui::ExpertView>(service, theme);
    tralvo::bench::time_refreshes(state, *page, draw);
}

void BM_Refresh(benchmark::State& state) {
    run(state, false);
}
void BM_RefreshAndDraw(benchmark::State& state) {
    run(state, true);
}
BENCHMARK(BM_Refresh)->Name("refresh")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshAndDraw)->Name("refresh_and_draw")->Unit(benchmark::kMillisecond);

}  // namespace

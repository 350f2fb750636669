// The dashboard's refresh, as the main window runs it on every show: the
// project list with every result calculated afresh, the table refilled, the
// active row selected and the cards set. Two loads: 20 large projects (200
// factors and 25 experts who assessed every factor, 100,000 assessments in
// all) and 200 small ones (12 factors, 2 experts). "refresh" times the
// call alone; "refresh_and_draw" adds the idle work that draws the result.
//
// It needs an X display; run it by hand under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" build/default/bench/dashboard_view_bench

#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tralvo/presentation/views/dashboard_view.hpp"

#include "page_bench.hpp"

namespace {

namespace app = tralvo::application;
namespace domain = tralvo::domain;
namespace ui = tralvo::presentation;

domain::Project project(std::size_t index, std::size_t factor_count, std::size_t expert_count) {
    std::mt19937 rng(static_cast<std::mt19937::result_type>(index + 1));
    std::uniform_real_distribution<double> on_scale(1.0, 4.0);
    std::vector<domain::Factor> factors;
    factors.reserve(factor_count);
    for (std::size_t i = 0; i < factor_count; ++i) {
        factors.emplace_back(std::to_string(10000000 + i), domain::FACTOR_CATEGORIES[i % 4],
                             "Faktor " + std::to_string(i), "", "",
                             static_cast<std::int64_t>(i / 4));
    }
    std::vector<domain::Expert> experts;
    experts.reserve(expert_count);
    for (std::size_t e = 0; e < expert_count; ++e) {
        domain::Expert expert(std::to_string(20000000 + e), "Ahli " + std::to_string(e), 1.0);
        for (const domain::Factor& factor : factors)
            expert.set_assessment(factor.id, on_scale(rng), on_scale(rng));
        experts.push_back(std::move(expert));
    }
    return domain::Project(std::to_string(30000000 + index), "Proyek " + std::to_string(index), "",
                           domain::RatingScale::SKALA_1_4, domain::AggregationMethod::ARITMATIK,
                           domain::WeightInputMode::RELATIF, std::move(factors),
                           std::move(experts));
}

void refresh_dashboard(benchmark::State& state, bool draw) {
    const auto project_count = static_cast<std::size_t>(state.range(0));
    const auto factor_count = static_cast<std::size_t>(state.range(1));
    const auto expert_count = static_cast<std::size_t>(state.range(2));
    ui::tk::Runtime& tk = tralvo::bench::runtime();

    std::vector<domain::Project> projects;
    for (std::size_t i = 0; i < project_count; ++i)
        projects.push_back(project(i, factor_count, expert_count));
    app::ProjectService service(std::make_shared<tralvo::bench::FixedStore>(std::move(projects)),
                                {.identity_source = tralvo::bench::fixed_identity_source()});
    // The last project active, so that its row is selected.
    service.set_active_project(service.list_projects().back().id);

    ui::Theme theme(".");
    theme.apply(ui::ThemeMode::Light);
    auto page = tralvo::bench::open_page<ui::DashboardView>(service, theme);

    for (auto _ : state) {
        page->refresh();
        if (draw) tk.update();
    }
    page->destroy();
    tk.update();
}

void BM_Refresh(benchmark::State& state) {
    refresh_dashboard(state, false);
}
void BM_RefreshAndDraw(benchmark::State& state) {
    refresh_dashboard(state, true);
}

void loads(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"projects", "factors", "experts"})
        ->Args({20, 200, 25})
        ->Args({200, 12, 2})
        ->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_Refresh)->Name("refresh")->Apply(loads);
BENCHMARK(BM_RefreshAndDraw)->Name("refresh_and_draw")->Apply(loads);

}  // namespace

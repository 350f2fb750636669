// The dashboard's refresh, as the main window runs it on every show: the
// project list with every result calculated afresh, the table refilled, the
// active row selected and the cards set. Two loads: 20 large projects (200
// factors and 25 experts who assessed every factor, 100,000 assessments in
// all) and 200 small ones (12 factors, 2 experts). "refresh" times the
// call alone; "refresh_and_draw" adds the idle work that draws the result.
//
// It needs an X display; run it by hand under Xvfb:
//   tools/virtual-screen build/default/bench/dashboard_view_bench

#include <cstddef>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "tralvo/presentation/views/dashboard_view.hpp"

#include "page_bench.hpp"

namespace {

namespace app = tralvo::application;
namespace domain = tralvo::domain;
namespace ui = tralvo::presentation;

void refresh_dashboard(benchmark::State& state, bool draw) {
    const auto project_count = static_cast<std::size_t>(state.range(0));
    const auto factor_count = static_cast<std::size_t>(state.range(1));
    const auto expert_count = static_cast<std::size_t>(state.range(2));

    std::vector<domain::Project> projects;
    for (std::size_t i = 0; i < project_count; ++i)
        projects.push_back(tralvo::bench::assessed_project(i, factor_count, expert_count));
    app::ProjectService service = tralvo::bench::fixed_service(std::move(projects));
    // The last project active, so that its row is selected.
    service.set_active_project(service.list_projects().back().id);

    tralvo::bench::runtime();  // Tk before the theme
    ui::Theme theme(".");
    theme.apply(ui::ThemeMode::Light);
    auto page = tralvo::bench::open_page<ui::DashboardView>(service, theme);

    tralvo::bench::time_refreshes(state, *page, draw);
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

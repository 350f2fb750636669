// The refresh of the two analysis tables, as the main window runs it on
// every show: the comparison page with 1,000 factors and 25 experts (its
// columns rebuilt, 25,000 expert cells), and the result page with 1,000
// factors (of 25 experts, and of 2). Each refresh calculates the result
// afresh. "refresh" times the call alone; "refresh_and_draw" adds the idle
// work that draws the result.
//
// It needs an X display; run it by hand under Xvfb (page_bench.hpp):
//   tools/virtual-screen build/default/bench/analysis_views_bench

#include <cstddef>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "tralvo/presentation/views/comparison_view.hpp"
#include "tralvo/presentation/views/result_view.hpp"

#include "page_bench.hpp"

namespace {

namespace app = tralvo::application;
namespace ui = tralvo::presentation;
namespace bench = tralvo::bench;

template <class Page>
void refresh_page(benchmark::State& state, bool draw) {
    const auto factor_count = static_cast<std::size_t>(state.range(0));
    const auto expert_count = static_cast<std::size_t>(state.range(1));
    app::ProjectService service =
        bench::fixed_service({bench::assessed_project(0, factor_count, expert_count)});

    bench::runtime();  // Tk before the theme
    ui::Theme theme(".");
    theme.apply(ui::ThemeMode::Light);
    auto page = bench::open_page<Page>(service, theme);

    bench::time_refreshes(state, *page, draw);
}

void BM_ComparisonRefresh(benchmark::State& state) {
    refresh_page<ui::ComparisonView>(state, false);
}
void BM_ComparisonRefreshAndDraw(benchmark::State& state) {
    refresh_page<ui::ComparisonView>(state, true);
}
void BM_ResultRefresh(benchmark::State& state) {
    refresh_page<ui::ResultView>(state, false);
}
void BM_ResultRefreshAndDraw(benchmark::State& state) {
    refresh_page<ui::ResultView>(state, true);
}

void comparison_loads(benchmark::internal::Benchmark* b) {
    b->ArgNames({"factors", "experts"})->Args({1000, 25})->Unit(benchmark::kMillisecond);
}
void result_loads(benchmark::internal::Benchmark* b) {
    b->ArgNames({"factors", "experts"})
        ->Args({1000, 25})
        ->Args({1000, 2})
        ->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ComparisonRefresh)->Name("comparison/refresh")->Apply(comparison_loads);
BENCHMARK(BM_ComparisonRefreshAndDraw)
    ->Name("comparison/refresh_and_draw")
    ->Apply(comparison_loads);
BENCHMARK(BM_ResultRefresh)->Name("result/refresh")->Apply(result_loads);
BENCHMARK(BM_ResultRefreshAndDraw)->Name("result/refresh_and_draw")->Apply(result_loads);

}  // namespace

// The matrix page with 240 and with 800 strategies spread evenly over the
// four cells, over a project of twelve factors and two experts, as the user
// meets it; each with the idle work that lays out and draws the page:
// - first_show: the page made and shown for the first time, whose refresh
//   makes every row (a first visit, and every visit after a theme change);
// - refresh: the shown page refreshed again (every later visit and the
//   toolbar's refresh);
// - refresh_after_add: one strategy added to SO before the refresh.
//
// It needs an X display; run it by hand under Xvfb (page_bench.hpp):
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" build/default/bench/matrix_view_bench

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "tralvo/domain/strategy_cells.hpp"
#include "tralvo/presentation/views/matrix/matrix_view.hpp"

#include "page_bench.hpp"

namespace {

namespace app = tralvo::application;
namespace domain = tralvo::domain;
namespace ui = tralvo::presentation;

// Strategies as long as real ones, a quarter of them in each cell.
domain::Project project(std::size_t strategies) {
    domain::Project project = tralvo::bench::assessed_project(0, 12, 2);
    for (const std::string_view cell : domain::STRATEGY_CELLS) {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < strategies / 4; ++i)
            texts.push_back("Rumusan strategi nomor " + std::to_string(i + 1) + " untuk sel " +
                            std::string(cell));
        project.strategies.insert_or_assign(std::string(cell), std::move(texts));
    }
    return project;
}

std::vector<domain::Project> projects(std::size_t strategies) {
    std::vector<domain::Project> all;
    all.push_back(project(strategies));
    return all;
}

// The service over that project and the theme, for one benchmark.
struct Setting {
    explicit Setting(std::size_t strategies)
        : service(tralvo::bench::fixed_service(projects(strategies))) {
        theme.apply(ui::ThemeMode::Light);
    }
    ui::tk::Runtime& tk = tralvo::bench::runtime();  // before the theme
    app::ProjectService service;
    ui::Theme theme{"."};
};

void BM_FirstShow(benchmark::State& state) {
    ui::tk::Runtime& tk = tralvo::bench::runtime();
    Setting setting(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto page = tralvo::bench::open_page<ui::MatrixView>(setting.service, setting.theme);
        state.PauseTiming();
        page->destroy();
        tk.update();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstShow)->Name("first_show")->Arg(240)->Arg(800)->Unit(benchmark::kMillisecond);

void BM_Refresh(benchmark::State& state) {
    Setting setting(static_cast<std::size_t>(state.range(0)));
    auto page = tralvo::bench::open_page<ui::MatrixView>(setting.service, setting.theme);
    tralvo::bench::time_refreshes(state, *page, true);
}
BENCHMARK(BM_Refresh)->Name("refresh")->Arg(240)->Arg(800)->Unit(benchmark::kMillisecond);

void BM_RefreshAfterAdd(benchmark::State& state) {
    ui::tk::Runtime& tk = tralvo::bench::runtime();
    Setting setting(static_cast<std::size_t>(state.range(0)));
    app::ProjectService& service = setting.service;
    auto page = tralvo::bench::open_page<ui::MatrixView>(service, setting.theme);
    const auto last = static_cast<std::int64_t>(state.range(0) / 4);
    for (auto _ : state) {
        state.PauseTiming();
        service.add_strategy("SO", "Rumusan tambahan");
        state.ResumeTiming();
        page->refresh();
        tk.update();
        state.PauseTiming();
        service.remove_strategy("SO", last);
        page->refresh();
        tk.update();
        state.ResumeTiming();
    }
    page->destroy();
    tk.update();
}
BENCHMARK(BM_RefreshAfterAdd)
    ->Name("refresh_after_add")
    ->Arg(240)
    ->Arg(800)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The matrix page's refresh with 200 strategies in each of the four cells
// (800 rows, each a frame, a label and a delete button), over a project of
// twelve factors and two experts:
// - Refresh: a shown page refreshed again (every show and the toolbar's
//   refresh), alone and with the idle work it leaves to Tk (layout, the
//   rows' wrap lengths), which is what the user waits for;
// - RefreshAfterAdd: one strategy added to SO before each refresh;
// - FirstRefresh: a new page built and refreshed for the first time, which
//   makes every row.
// Needs an X display: run it under xvfb-run.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "tralvo/application/ports.hpp"
#include "tralvo/application/sample_data.hpp"
#include "tralvo/application/services/project_service.hpp"
#include "tralvo/domain/strategy_cells.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/presentation/views/matrix_view.hpp"

namespace {

namespace tk = tralvo::presentation::tk;
using tralvo::domain::Project;

constexpr int kPerCell = 200;

// Keeps the projects in memory; saving copies.
class MemoryStore : public tralvo::application::ProjectRepository {
  public:
    std::vector<Project> list_all() override { return projects_; }
    std::optional<Project> get(std::string_view id) override {
        for (const Project& p : projects_)
            if (p.id == id) return p;
        return std::nullopt;
    }
    void save(const Project& project) override {
        for (Project& p : projects_)
            if (p.id == project.id) {
                p = project;
                return;
            }
        projects_.push_back(project);
    }
    void remove(std::string_view) override {}

  private:
    std::vector<Project> projects_;
};

struct Page {
    tk::Runtime runtime;
    tralvo::presentation::Theme theme{"."};
    tralvo::application::ProjectService service{
        std::make_shared<MemoryStore>(),
        {.identity_source = [counter = std::size_t{0}](std::span<std::byte> out) mutable {
            for (std::byte& b : out)
                b = static_cast<std::byte>(++counter * 131);
        }}};
    std::shared_ptr<tralvo::presentation::MatrixView> view;

    Page() {
        tk::call("wm", "geometry", ".", "1100x720+0+0");
        theme.apply(tralvo::presentation::ThemeMode::Light);
        tralvo::application::create_sample_project(service);
        for (const std::string_view cell : tralvo::domain::STRATEGY_CELLS)
            for (int i = 0; i < kPerCell; ++i)
                service.add_strategy(cell, "Rumusan strategi nomor " + std::to_string(i + 1) +
                                               " untuk sel " + std::string(cell));
        view = tk::create<tralvo::presentation::MatrixView>(".", service, theme);
        tk::call("pack", view->path(), "-fill", "both", "-expand", 1, "-padx", 20, "-pady", 16);
        runtime.update();
        view->refresh();
        runtime.update();
    }
};

Page& page() {
    static Page* shared = new Page();  // lives until the process ends
    return *shared;
}

void BM_Refresh(benchmark::State& state) {
    Page& p = page();
    for (auto _ : state) {
        p.view->refresh();
        state.PauseTiming();
        p.runtime.update();
        state.ResumeTiming();
    }
    state.counters["rows"] = 4 * kPerCell;
}
BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RefreshAndIdleWork(benchmark::State& state) {
    Page& p = page();
    for (auto _ : state) {
        p.view->refresh();
        p.runtime.update();
    }
    state.counters["rows"] = 4 * kPerCell;
}
BENCHMARK(BM_RefreshAndIdleWork)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RefreshAfterAdd(benchmark::State& state) {
    Page& p = page();
    for (auto _ : state) {
        state.PauseTiming();
        p.service.add_strategy("SO", "Rumusan tambahan");
        state.ResumeTiming();
        p.view->refresh();
        p.runtime.update();
        state.PauseTiming();
        p.service.remove_strategy("SO", kPerCell);
        p.view->refresh();
        p.runtime.update();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RefreshAfterAdd)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FirstRefresh(benchmark::State& state) {
    Page& p = page();
    for (auto _ : state) {
        state.PauseTiming();
        p.view->destroy();
        p.runtime.update();
        state.ResumeTiming();
        p.view = tk::create<tralvo::presentation::MatrixView>(".", p.service, p.theme);
        tk::call("pack", p.view->path(), "-fill", "both", "-expand", 1, "-padx", 20, "-pady", 16);
        p.view->refresh();
        p.runtime.update();
    }
}
BENCHMARK(BM_FirstRefresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

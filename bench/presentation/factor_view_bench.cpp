// The factor page on a project of 1,000 to 10,000 factors (the argument),
// as the main window drives it: "refresh" on every show, and
// "search_keystroke", one keystroke in the toolbar's search box (the text
// handed over, then a refresh), typing "kopi" letter by letter and deleting
// it again, from every factor shown down to half of them and back. Each
// alone, and "…_and_draw" with the idle work that lays out and draws the
// rows. The time of a refresh grows with the number of factors, no faster.
//
// It needs an X display; run it by hand under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" build/default/bench/factor_view_bench

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tralvo/presentation/views/factor_view.hpp"

#include "page_bench.hpp"

namespace {

namespace app = tralvo::application;
namespace domain = tralvo::domain;
namespace ui = tralvo::presentation;

// Half of the factors hold "kopi" in their name, a quarter more in their
// description; the texts are as long as real ones and not all ASCII.
domain::Project project(std::size_t count) {
    std::vector<domain::Factor> factors;
    factors.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        factors.emplace_back(
            std::to_string(10000000 + i), domain::FACTOR_CATEGORIES[i % 4],
            (i % 2 == 0 ? "Kopi arabika pilihan " : "Teh melati wangi ") + n,
            (i % 4 == 1 ? "Harga kopi naik di Jalan Stra\u00dfe " : "Permintaan daring tumbuh ") +
                n,
            "Tindak lanjut bersama mitra usaha " + n, static_cast<std::int64_t>(i / 4));
    }
    return domain::Project("30000000", "Proyek besar", "", domain::RatingScale::SKALA_1_4,
                           domain::AggregationMethod::ARITMATIK, domain::WeightInputMode::RELATIF,
                           std::move(factors), {});
}

void run(benchmark::State& state, bool search, bool draw) {
    ui::tk::Runtime& tk = tralvo::bench::runtime();
    std::vector<domain::Project> projects;
    projects.push_back(project(static_cast<std::size_t>(state.range(0))));
    app::ProjectService service = tralvo::bench::fixed_service(std::move(projects));
    ui::Theme theme(".");
    theme.apply(ui::ThemeMode::Light);
    auto page = tralvo::bench::open_page<ui::FactorView>(service, theme);

    const std::vector<std::string> texts{"k", "ko", "kop", "kopi", "kop", "ko", "k", ""};
    std::size_t next = 0;
    for (auto _ : state) {
        if (search) {
            page->set_filter(texts[next]);
            next = (next + 1) % texts.size();
        }
        page->refresh();
        if (draw) tk.update();
    }
    page->destroy();
    tk.update();
}

void BM_Refresh(benchmark::State& state) {
    run(state, false, false);
}
void BM_RefreshAndDraw(benchmark::State& state) {
    run(state, false, true);
}
void BM_SearchKeystroke(benchmark::State& state) {
    run(state, true, false);
}
void BM_SearchKeystrokeAndDraw(benchmark::State& state) {
    run(state, true, true);
}
// Each with 1,000, 2,000, 6,000 and 10,000 factors.
void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(2000)->Arg(6000)->Arg(10000)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_Refresh)->Name("refresh")->Apply(sizes);
BENCHMARK(BM_RefreshAndDraw)->Name("refresh_and_draw")->Apply(sizes);
BENCHMARK(BM_SearchKeystroke)->Name("search_keystroke")->Apply(sizes);
BENCHMARK(BM_SearchKeystrokeAndDraw)->Name("search_keystroke_and_draw")->Apply(sizes);

}  // namespace

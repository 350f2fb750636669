// The factor and expert pages on large projects, as the user meets them: a
// refresh of the factor page with 1,000 factors, one keystroke of the
// toolbar search on that page (the main window hands the text over and
// refreshes), and a refresh of the expert page with 200 experts. Each
// iteration includes Tk's idle work, so the rows are laid out and drawn.
//
// It needs an X display: run it by hand under a virtual one, as
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" build/default/bench/page_refresh_bench

#include <cstddef>
#include <cstdio>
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
#include "tralvo/domain/domain.hpp"
#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/presentation/views/expert_view.hpp"
#include "tralvo/presentation/views/factor_view.hpp"

namespace {

namespace tk = tralvo::presentation::tk;
using tralvo::domain::Expert;
using tralvo::domain::Factor;
using tralvo::domain::Project;

constexpr std::size_t kFactors = 1000;
constexpr std::size_t kExperts = 200;

// Half of the factors hold "kopi" in their name, a quarter more in their
// description; the texts are as long as real ones and not all ASCII.
Project large_project(std::size_t factor_count, std::size_t expert_count) {
    std::vector<Factor> factors;
    factors.reserve(factor_count);
    for (std::size_t i = 0; i < factor_count; ++i) {
        const std::string n = std::to_string(i);
        const std::string name = (i % 2 == 0 ? "Kopi arabika pilihan " : "Teh melati wangi ") + n;
        const std::string description = (i % 4 == 1 ? "Harga kopi naik di Jalan Stra\u00dfe "
                                                    : "Permintaan pasar daring tumbuh pesat ") +
                                        n;
        factors.emplace_back(std::to_string(10000000 + i), tralvo::domain::FACTOR_CATEGORIES[i % 4],
                             name, description, "Tindak lanjut bersama mitra usaha " + n,
                             static_cast<std::int64_t>(i / 4));
    }
    std::vector<Expert> experts;
    experts.reserve(expert_count);
    for (std::size_t e = 0; e < expert_count; ++e) {
        Expert expert(std::to_string(20000000 + e), "Ahli nomor " + std::to_string(e),
                      0.5 + static_cast<double>(e % 7) / 3.0, "0812" + std::to_string(e),
                      "ahli" + std::to_string(e) + "@contoh.id",
                      "Dinas Pariwisata\nBidang " + std::to_string(e));
        for (std::size_t f = 0; f < factors.size(); f += 3)
            expert.set_assessment(factors[f].id, 1.0, 3.0);
        experts.push_back(std::move(expert));
    }
    return Project("30000000", "Proyek besar", "", tralvo::domain::RatingScale::SKALA_1_4,
                   tralvo::domain::AggregationMethod::ARITMATIK,
                   tralvo::domain::WeightInputMode::RELATIF, std::move(factors),
                   std::move(experts));
}

// Hands out one project once, as the project file would; saves nothing.
class FixedStore : public tralvo::application::ProjectRepository {
  public:
    explicit FixedStore(Project project) { projects_.push_back(std::move(project)); }
    std::vector<Project> list_all() override { return std::move(projects_); }
    std::optional<Project> get(std::string_view) override { return std::nullopt; }
    void save(const Project&) override {}
    void remove(std::string_view) override {}

  private:
    std::vector<Project> projects_;
};

// A service over the large project, a theme and a page in ".", placed as
// the main window places its pages.
template <class Page>
class PageOnScreen {
  public:
    PageOnScreen(std::size_t factor_count, std::size_t expert_count)
        : service_(std::make_shared<FixedStore>(large_project(factor_count, expert_count)),
                   {.identity_source = [rng = std::mt19937(1)](std::span<std::byte> out) mutable {
                       for (std::byte& b : out)
                           b = static_cast<std::byte>(rng());
                   }}) {
        tk::call("wm", "geometry", ".", "1000x700+0+0");
        theme_.apply(tralvo::presentation::ThemeMode::Light);
        page_ = tk::create<Page>(".", service_, theme_);
        tralvo::presentation::pack(
            page_->path(),
            {.fill = tralvo::presentation::Fill::Both, .expand = true, .padx = 20, .pady = 16});
        page_->refresh();
        tk::Runtime::current().update();
    }
    ~PageOnScreen() { page_->destroy(); }

    Page& page() { return *page_; }

  private:
    tralvo::application::ProjectService service_;
    tralvo::presentation::Theme theme_{"."};
    std::shared_ptr<Page> page_;
};

void BM_FactorViewRefresh(benchmark::State& state) {
    PageOnScreen<tralvo::presentation::FactorView> screen(kFactors, 0);
    for (auto _ : state) {
        screen.page().refresh();
        tk::Runtime::current().update_idletasks();
    }
}
BENCHMARK(BM_FactorViewRefresh)->Unit(benchmark::kMillisecond);

// Typing "kopi" letter by letter and deleting it again: from every factor
// shown down to half of them and back.
void BM_FactorViewSearchKeystroke(benchmark::State& state) {
    PageOnScreen<tralvo::presentation::FactorView> screen(kFactors, 0);
    const std::vector<std::string> texts{"k", "ko", "kop", "kopi", "kop", "ko", "k", ""};
    std::size_t next = 0;
    for (auto _ : state) {
        screen.page().set_filter(texts[next]);
        screen.page().refresh();
        tk::Runtime::current().update_idletasks();
        next = (next + 1) % texts.size();
    }
}
BENCHMARK(BM_FactorViewSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_ExpertViewRefresh(benchmark::State& state) {
    PageOnScreen<tralvo::presentation::ExpertView> screen(40, kExperts);
    for (auto _ : state) {
        screen.page().refresh();
        tk::Runtime::current().update_idletasks();
    }
}
BENCHMARK(BM_ExpertViewRefresh)->Unit(benchmark::kMillisecond);

}  // namespace

// The benchmarks' own main: the one Tk runtime lives around them.
int main(int argc, char** argv) {
    std::optional<tk::Runtime> runtime;
    try {
        runtime.emplace();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Tk did not start (run under xvfb-run): %s\n", error.what());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

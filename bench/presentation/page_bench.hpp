#pragma once

// What the page benchmarks share: the one Tk runtime of the process, a
// project of a chosen size whose experts assessed every factor, a store
// that hands out fixed projects and saves nothing, a fixed identity source,
// a page made and placed in "." as the main window does it, and the timing
// of its refresh.
//
// They need an X display; run them by hand under Xvfb:
//   tools/virtual-screen build/default/bench/<name>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "tralvo/application/ports.hpp"
#include "tralvo/application/services/project_service.hpp"
#include "tralvo/domain/domain.hpp"
#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/runtime.hpp"
#include "tralvo/presentation/tk/widget.hpp"

namespace tralvo::bench {

// The one Tk of the process, made on first use.
inline presentation::tk::Runtime& runtime() {
    static presentation::tk::Runtime runtime;
    return runtime;
}

// Project `index` with `factor_count` factors (the categories in turn) and
// `expert_count` experts of expertise weight 1, each of whom assessed every
// factor with a weight and a rating drawn on the scale 1–4.
inline domain::Project assessed_project(std::size_t index, std::size_t factor_count,
                                        std::size_t expert_count) {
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

// Hands out a fixed set of projects once and stores nothing.
class FixedStore : public application::ProjectRepository {
  public:
    explicit FixedStore(std::vector<domain::Project> projects) : projects_(std::move(projects)) {}
    std::vector<domain::Project> list_all() override { return std::move(projects_); }
    std::optional<domain::Project> get(std::string_view) override { return std::nullopt; }
    void save(const domain::Project&) override {}
    void remove(std::string_view) override {}

  private:
    std::vector<domain::Project> projects_;
};

// The same identities on every run.
inline domain::RandomBytes fixed_identity_source() {
    return [rng = std::mt19937(1)](std::span<std::byte> out) mutable {
        for (std::byte& b : out)
            b = static_cast<std::byte>(rng());
    };
}

// A project service over `projects`, which it keeps in memory, with fixed
// identities.
inline application::ProjectService fixed_service(std::vector<domain::Project> projects) {
    return application::ProjectService(std::make_shared<FixedStore>(std::move(projects)),
                                       {.identity_source = fixed_identity_source()});
}

// The page in "." (1000x700), placed as the main window places its pages,
// refreshed and drawn once.
template <class Page>
std::shared_ptr<Page> open_page(application::ProjectService& service, presentation::Theme& theme) {
    presentation::tk::Runtime& tk = runtime();
    presentation::tk::call("wm", "geometry", ".", "1000x700+0+0");
    auto page = presentation::tk::create<Page>(".", service, theme);
    presentation::pack(page->path(),
                       {.fill = presentation::Fill::Both, .expand = true, .padx = 20, .pady = 16});
    page->refresh();
    tk.update();
    return page;
}

// Times `page`'s refresh, once per iteration, with Tk's drawing after each
// when `draw`; then removes the page.
template <class Page>
void time_refreshes(benchmark::State& state, Page& page, bool draw) {
    presentation::tk::Runtime& tk = runtime();
    for (auto _ : state) {
        page.refresh();
        if (draw) tk.update();
    }
    page.destroy();
    tk.update();
}

}  // namespace tralvo::bench

#pragma once

// What the page benchmarks share: the one Tk runtime of the process, a
// store that hands out fixed projects and saves nothing, a fixed identity
// source, and a page made and placed in "." as the main window does it.
//
// They need an X display; run them by hand under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" build/default/bench/<name>

#include <cstddef>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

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

}  // namespace tralvo::bench

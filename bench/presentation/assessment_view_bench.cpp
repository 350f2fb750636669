// The assessment page on a large project, as the user meets it. "refresh"
// is the page shown again (every visit and the toolbar's refresh), drawn,
// on a project of 1,000 to 10,000 factors (the argument) and 25 experts
// who assessed every factor, kept in memory; its time grows with the
// number of factors, no faster. The others are on 1,000 factors and 25
// experts kept in a real projects.json: "switch_expert" picks the next expert in the selector (the
// rows reloaded for that expert); "save_assessment" stores one edited pair
// with "Simpan Penilaian" (the service's check, the whole project written
// and synced through the repository, the rows reloaded, the row selected
// again and its entries refilled); "service_save_alone" is the service's
// part of that save by itself. Each iteration of the first two runs the
// event loop until the page is drawn.
//
// It needs an X display; run it by hand under Xvfb (page_bench.hpp):
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" build/default/bench/assessment_view_bench
// with 2>/dev/null to drop the line the repository logs on every save. The
// file lies in a fresh folder under the system's temporary folder (TMPDIR).

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tralvo/application/services/project_service.hpp"
#include "tralvo/domain/domain.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"
#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/presentation/views/assessment_view.hpp"

#include "page_bench.hpp"

namespace {

namespace fs = std::filesystem;
namespace domain = tralvo::domain;
namespace ui = tralvo::presentation;
namespace tk = tralvo::presentation::tk;
using tralvo::infrastructure::repositories::JsonProjectRepository;

constexpr std::size_t kFactors = 1000;
constexpr std::size_t kExperts = 25;

domain::Project large_project() {
    std::vector<domain::Factor> factors;
    factors.reserve(kFactors);
    for (std::size_t i = 0; i < kFactors; ++i)
        factors.emplace_back(std::to_string(10000000 + i), domain::FACTOR_CATEGORIES[i % 4],
                             "Faktor penilaian nomor " + std::to_string(i),
                             "Uraian singkat tentang faktor ini", "Tindak lanjut",
                             static_cast<std::int64_t>(i / 4));
    std::vector<domain::Expert> experts;
    experts.reserve(kExperts);
    for (std::size_t e = 0; e < kExperts; ++e) {
        domain::Expert expert(std::to_string(20000000 + e), "Ahli nomor " + std::to_string(e), 1.0);
        for (std::size_t f = 0; f < kFactors; ++f)
            expert.set_assessment(factors[f].id, 1.0 + static_cast<double>((f + e) % 13) / 4.0,
                                  1.0 + static_cast<double>((f * 7 + e) % 7) / 2.0);
        experts.push_back(std::move(expert));
    }
    return domain::Project("30000000", "Proyek besar", "", domain::RatingScale::SKALA_1_4,
                           domain::AggregationMethod::ARITMATIK, domain::WeightInputMode::RELATIF,
                           std::move(factors), std::move(experts));
}

// projects.json with the large project in a folder of its own, removed at
// the end; the service over it and the page in ".", placed as the main
// window places its pages.
class PageOnScreen {
  public:
    PageOnScreen() : folder_(make_folder()), file_(folder_ / "projects.json") {
        JsonProjectRepository(file_).save(large_project());
        service_.emplace(std::make_shared<JsonProjectRepository>(file_),
                         tralvo::application::ProjectServiceOptions{
                             .identity_source = tralvo::bench::fixed_identity_source()});
        theme_.apply(ui::ThemeMode::Light);
        page_ = tralvo::bench::open_page<ui::AssessmentView>(*service_, theme_);
    }
    ~PageOnScreen() {
        page_->destroy();
        tk_.update();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    ui::AssessmentView& page() { return *page_; }
    tralvo::application::ProjectService& service() { return *service_; }

  private:
    static fs::path make_folder() {
        std::string pattern = (fs::temp_directory_path() / "tralvo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        return pattern;
    }

    tk::Runtime& tk_ = tralvo::bench::runtime();  // before the theme
    fs::path folder_;
    fs::path file_;
    std::optional<tralvo::application::ProjectService> service_;
    ui::Theme theme_{"."};
    std::shared_ptr<ui::AssessmentView> page_;
};

// The user's pick in the selector's list, through Tk's own binding.
void choose_expert(const ui::AssessmentView& page, std::size_t index) {
    tk::call("ttk::combobox::SelectEntry", page.expert_selector(), static_cast<int>(index));
}

void type_into(const std::string& entry, const std::string& text) {
    tk::call(entry, "delete", 0, "end");
    tk::call(entry, "insert", 0, text);
}

// A click on the button, as the pointer gives it.
void click(const std::string& button) {
    tk::call("event", "generate", button, "<Enter>");
    tk::call("event", "generate", button, "<ButtonPress-1>", "-x", 5, "-y", 5);
    tk::call("event", "generate", button, "<ButtonRelease-1>", "-x", 5, "-y", 5);
}

void BM_Refresh(benchmark::State& state) {
    tralvo::bench::runtime();
    std::vector<domain::Project> projects;
    projects.push_back(
        tralvo::bench::assessed_project(0, static_cast<std::size_t>(state.range(0)), kExperts));
    tralvo::application::ProjectService service = tralvo::bench::fixed_service(std::move(projects));
    ui::Theme theme(".");
    theme.apply(ui::ThemeMode::Light);
    auto page = tralvo::bench::open_page<ui::AssessmentView>(service, theme);
    tralvo::bench::time_refreshes(state, *page, true);
}
BENCHMARK(BM_Refresh)
    ->Name("refresh")
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(6000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

void BM_SwitchExpert(benchmark::State& state) {
    PageOnScreen screen;
    std::size_t next = 1;
    for (auto _ : state) {
        choose_expert(screen.page(), next);
        tralvo::bench::runtime().update();
        next = (next + 1) % kExperts;
    }
}
BENCHMARK(BM_SwitchExpert)->Name("switch_expert")->Unit(benchmark::kMillisecond);

void BM_SaveAssessment(benchmark::State& state) {
    PageOnScreen screen;
    ui::AssessmentView& page = screen.page();
    // A row in the middle of the table.
    tk::call(page.table().tree(), "selection", "set", std::to_string(10000000 + kFactors / 2));
    tralvo::bench::runtime().update();
    bool high = false;
    for (auto _ : state) {
        state.PauseTiming();
        type_into(page.weight_entry(), high ? "2,5" : "1,5");
        type_into(page.rating_entry(), high ? "3" : "2");
        high = !high;
        state.ResumeTiming();
        click(page.save_button().path());
        tralvo::bench::runtime().update();
    }
}
BENCHMARK(BM_SaveAssessment)->Name("save_assessment")->Unit(benchmark::kMillisecond);

// The service's part of the save alone (the check and the file written and
// synced), as the floor of the page's save.
void BM_ServiceSave(benchmark::State& state) {
    PageOnScreen screen;
    const std::string expert = std::to_string(20000000);
    const std::string factor = std::to_string(10000000 + kFactors / 2);
    bool high = false;
    for (auto _ : state) {
        screen.service().set_assessment(expert, factor, high ? 2.5 : 1.5, high ? 3.0 : 2.0);
        high = !high;
    }
}
BENCHMARK(BM_ServiceSave)->Name("service_save_alone")->Unit(benchmark::kMillisecond);

}  // namespace

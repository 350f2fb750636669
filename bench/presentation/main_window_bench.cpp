// What a user waits for in the real main window, on two working folders side
// by side: a large one (20 projects of 200 factors and 25 experts who
// assessed every factor, about 10 MB of projects.json) and the sample
// project. Each iteration does the action once in each window; reported per
// action: large_ms, sample_ms and their ratio (the time column is the large
// folder's; large_idle_ms is the share of it that Tk's idle work, the
// drawing, took). The goal is that none of them waits longer than 100 ms on the
// large folder. The actions, each followed by the idle work that draws its
// result:
// - show/<page>: the sidebar's switch to a page made before (from the
//   Dasbor, or from the factor page to the Dasbor);
// - first_visit/<page>: the same switch to a page not made yet (a theme
//   change before it throws the made pages away);
// - search_keystroke: one letter typed into the toolbar's search field
//   while the factor page is shown; search_keystroke_on_dasbor: the same
//   on the Dasbor, which switches to the factor page;
// - save_assessment: "Simpan Penilaian" on the assessment page with a
//   factor selected and a new pair typed in;
// - add_factor: "Tambah Faktor" on the factor page, the form answered;
// - toggle_theme: the toolbar's theme button on the Dasbor;
// - export_pdf: "Laporan PDF" on the result page, the file dialog answered.
// Start-up is bench/app/startup_bench.
//
// The store is the real one over projects.json in a temporary home, so a
// change waits for its save. The dialogs are answered without opening;
// an error dialog fails the case. It needs a display wide enough for both
// windows side by side (the buttons are clicked where they are on screen):
//   xvfb-run -a -s "-screen 0 2400x1000x24 -dpi 96" build/default/bench/main_window_bench

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/config/settings.hpp"
#include "tralvo/domain/enums.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"
#include "tralvo/presentation/dialogs/page_dialogs.hpp"
#include "tralvo/presentation/main_window/main_window.hpp"
#include "tralvo/presentation/main_window/page_registry.hpp"
#include "tralvo/presentation/views/assessment_view.hpp"
#include "tralvo/presentation/views/factor_view.hpp"
#include "tralvo/presentation/views/result_view.hpp"
#include "tralvo/presentation/widgets/data_table.hpp"
#include "tralvo/utils/paths.hpp"

#include "page_bench.hpp"

namespace {

namespace fs = std::filesystem;
namespace tk = tralvo::presentation::tk;
namespace ui = tralvo::presentation;
using Clock = std::chrono::steady_clock;
using tralvo::domain::ViewMode;

void update() {
    tralvo::bench::runtime().update();
}

// Answers every dialog at once: the form with a new strength, the save
// dialog with a file in the home folder; an error is kept for the case to
// report.
class AnsweringDialogs final : public ui::Dialogs {
  public:
    explicit AnsweringDialogs(fs::path folder) : folder_(std::move(folder)) {}

    std::optional<ui::FormValues> open_form(const std::string&, const std::string&,
                                            const std::vector<ui::FieldSpec>&) override {
        return ui::FormValues{{"category", std::string("S")},
                              {"name", std::string("Faktor tambahan")},
                              {"description", std::string()},
                              {"action", std::string()}};
    }
    void show_error(const std::string&, const std::string& title,
                    const std::string& message) override {
        error = title + ": " + message;
    }
    void show_info(const std::string&, const std::string&, const std::string&) override {}
    bool ask_confirm(const std::string&, const std::string&, const std::string&,
                     const ui::ConfirmOptions&) override {
        return true;
    }
    std::string ask_save_file(const tk::SaveFileRequest& request) override {
        return (folder_ / request.initial_file).string();
    }
    std::string ask_open_file(const tk::OpenFileRequest&) override { return {}; }

    std::optional<std::string> error;

  private:
    fs::path folder_;
};

enum class Folder { Large, Sample };

// One working folder in a home of its own, its store and service, and the
// main window over them in a toplevel at `x`.
class Workspace {
  public:
    Workspace(Folder folder, int x) {
        std::string pattern = (fs::temp_directory_path() / "tralvo-budget-XXXXXX").string();
        home_ = ::mkdtemp(pattern.data());
        ::setenv("HOME", home_.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        const fs::path store = tralvo::utils::documents_app_dir() / "projects.json";
        {
            tralvo::infrastructure::repositories::JsonProjectRepository writer(store);
            if (folder == Folder::Large) {
                for (std::size_t p = 0; p < 20; ++p)
                    writer.save(tralvo::bench::assessed_project(p, 200, 25));
            } else {
                tralvo::application::ProjectService filler(
                    std::make_shared<tralvo::infrastructure::repositories::JsonProjectRepository>(
                        store),
                    {.identity_source = tralvo::bench::fixed_identity_source()});
                tralvo::application::create_sample_project(filler);
            }
        }
        service_ = std::make_unique<tralvo::application::ProjectService>(
            std::make_shared<tralvo::infrastructure::repositories::JsonProjectRepository>(store),
            tralvo::application::ProjectServiceOptions{.identity_source =
                                                           tralvo::bench::fixed_identity_source()});
        settings_.auto_check_update = false;
        settings_.mark_first_run_done();
        settings_.mark_donation_nag();
        settings_.mark_donation_nag();
        settings_.mark_usage_reported(tralvo::config::EVENT_FIRST_RUN);

        dialogs_ = std::make_shared<AnsweringDialogs>(home_);
        root_ = tk::new_path(".");
        tk::call("toplevel", root_);
        window_ = std::make_unique<ui::MainWindow>(
            root_, *service_, settings_,
            ui::MainWindowOptions{
                .dialogs = dialogs_,
                .open = [](std::string_view) {},
                .start_thread = [](const std::string&, tralvo::utils::BackgroundWork) {}});
        tk::call("wm", "geometry", root_, "+" + std::to_string(x) + "+0");
        update();
    }
    ~Workspace() {
        window_.reset();
        if (tk::call("winfo", "exists", root_).to_bool()) tk::call("destroy", root_);
        std::error_code ignored;
        fs::remove_all(home_, ignored);
    }

    ui::MainWindow& window() { return *window_; }
    tralvo::application::ProjectService& service() { return *service_; }
    fs::path report() const { return home_ / "laporan-swot.pdf"; }
    std::optional<std::string>& error() { return dialogs_->error; }

    template <class Page>
    Page& page(ViewMode mode) {
        return dynamic_cast<Page&>(*window_->view(mode));
    }

    // A click on the button where it is on screen, as IconButton checks it.
    static void click(const std::string& button) {
        const auto x = tk::call("winfo", "rootx", button).to_int() + 5;
        const auto y = tk::call("winfo", "rooty", button).to_int() + 5;
        tk::call("event", "generate", button, "<Enter>", "-x", 5, "-y", 5);
        tk::call("event", "generate", button, "<ButtonPress-1>", "-x", 5, "-y", 5, "-rootx", x,
                 "-rooty", y);
        tk::call("event", "generate", button, "<ButtonRelease-1>", "-x", 5, "-y", 5, "-rootx", x,
                 "-rooty", y);
    }

  private:
    fs::path home_;
    std::unique_ptr<tralvo::application::ProjectService> service_;
    tralvo::config::AppSettings settings_;
    std::shared_ptr<AnsweringDialogs> dialogs_;
    std::string root_;
    std::unique_ptr<ui::MainWindow> window_;
};

// Both working folders, made on first use, alive until the process ends.
struct Workspaces {
    // The Tk runtime first, "." out of sight.
    bool root_withdrawn = (tralvo::bench::runtime(), tk::call("wm", "withdraw", "."), true);
    Workspace large{Folder::Large, 0};
    Workspace sample{Folder::Sample, 1200};
};
Workspaces& workspaces() {
    static auto* shared = new Workspaces();
    return *shared;
}

// One action timed in both windows per iteration, each after its untimed
// preparation; the idle work that draws the result is part of the action.
// `done` tells whether the action took effect, so that a click that missed
// is not timed as a fast action.
using Step = std::function<void(Workspace&)>;
using Check = std::function<bool(Workspace&)>;
void measure(
    benchmark::State& state, const Step& prepare, const Step& act,
    const Check& done = [](Workspace&) { return true; }) {
    Workspaces& all = workspaces();
    double large = 0, large_draw = 0, sample = 0;
    // The whole action, and the share of it that the idle work took.
    const auto timed = [&](Workspace& w) -> std::pair<double, double> {
        prepare(w);
        update();
        const auto start = Clock::now();
        act(w);
        const auto called = Clock::now();
        update();
        const auto drawn = Clock::now();
        if (w.error()) state.SkipWithError(w.error()->c_str());
        if (!done(w)) state.SkipWithError("the action took no effect");
        return {std::chrono::duration<double>(drawn - start).count(),
                std::chrono::duration<double>(drawn - called).count()};
    };
    for (auto _ : state) {
        const auto [l, l_draw] = timed(all.large);
        sample += timed(all.sample).first;
        large += l;
        large_draw += l_draw;
        state.SetIterationTime(l);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["large_ms"] = large / n * 1e3;
    state.counters["large_idle_ms"] = large_draw / n * 1e3;
    state.counters["sample_ms"] = sample / n * 1e3;
    state.counters["ratio"] = large / sample;
}

ViewMode other_than(ViewMode mode) {
    return mode == ViewMode::DASHBOARD ? ViewMode::FACTOR : ViewMode::DASHBOARD;
}

void Show(benchmark::State& state, ViewMode mode) {
    measure(
        state,
        [mode](Workspace& w) {
            w.window().set_view(mode);  // made before
            w.window().set_view(other_than(mode));
        },
        [mode](Workspace& w) { w.window().set_view(mode); });
}

void FirstVisit(benchmark::State& state, ViewMode mode) {
    measure(
        state,
        [mode](Workspace& w) {
            w.window().set_view(other_than(mode));
            w.window().toggle_theme();
        },
        [mode](Workspace& w) { w.window().set_view(mode); });
}

// The letter typed on the factor page, or on the Dasbor, where it also
// switches to the factor page.
void SearchKeystroke(benchmark::State& state, ViewMode shown) {
    measure(
        state,
        [shown](Workspace& w) {
            const std::string& entry = w.window().toolbar().search_entry();
            w.window().set_view(ViewMode::FACTOR);
            w.window().set_view(shown);
            tk::call("focus", "-force", entry);
            update();
            tk::call(entry, "delete", 0, "end");
        },
        [](Workspace& w) {
            tk::call(w.window().toolbar().search_entry(), "insert", "insert", "a");
        },
        [](Workspace& w) {
            return w.page<ui::FactorView>(ViewMode::FACTOR).filter_text() == "a" &&
                   w.window().active_mode() == ViewMode::FACTOR;
        });
}

void SaveAssessment(benchmark::State& state) {
    int round = 0;
    std::string factor;
    measure(
        state,
        [&round, &factor](Workspace& w) {
            w.window().set_view(ViewMode::ASSESSMENT);
            auto& page = w.page<ui::AssessmentView>(ViewMode::ASSESSMENT);
            const std::string& tree = page.table().tree();
            const std::string first = tk::call(tree, "children", "").strings().front();
            tk::call(tree, "selection", "set", first);
            factor = first;
            update();
            const std::string value = round++ % 2 ? "2" : "3";
            for (const std::string* entry : {&page.weight_entry(), &page.rating_entry()}) {
                tk::call(*entry, "delete", 0, "end");
                tk::call(*entry, "insert", 0, value);
            }
        },
        [](Workspace& w) {
            Workspace::click(w.page<ui::AssessmentView>(ViewMode::ASSESSMENT).save_button().path());
        },
        [&round, &factor](Workspace& w) {
            const auto stored =
                w.service().assessment(w.service().list_experts().front().id, factor);
            return stored && stored->rating() == (round % 2 ? 3.0 : 2.0);
        });
}

void AddFactor(benchmark::State& state) {
    std::size_t before = 0;
    measure(
        state,
        [&before](Workspace& w) {
            w.window().set_view(ViewMode::FACTOR);
            before = w.service().list_factors().size();
        },
        [](Workspace& w) {
            Workspace::click(w.page<ui::FactorView>(ViewMode::FACTOR).add_button().path());
        },
        [&before](Workspace& w) { return w.service().list_factors().size() == before + 1; });
}

void ToggleTheme(benchmark::State& state) {
    measure(
        state, [](Workspace& w) { w.window().set_view(ViewMode::DASHBOARD); },
        [](Workspace& w) { w.window().toggle_theme(); });
}

void ExportPdf(benchmark::State& state) {
    measure(
        state,
        [](Workspace& w) {
            w.window().set_view(ViewMode::RESULT);
            fs::remove(w.report());
        },
        [](Workspace& w) {
            Workspace::click(w.page<ui::ResultView>(ViewMode::RESULT).pdf_button().path());
        },
        [](Workspace& w) { return fs::exists(w.report()) && fs::file_size(w.report()) > 0; });
}

// Every benchmark here times itself, in milliseconds, over a fixed number of runs.
template <class... Args>
void register_timed(const std::string& name, int iterations, Args&&... args) {
    benchmark::RegisterBenchmark(name.c_str(), std::forward<Args>(args)...)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
}

void register_all() {
    for (const ui::PageType& type : ui::VIEW_TYPES)
        register_timed("show/" + std::string(tralvo::domain::code(type.mode)), 20, Show, type.mode);
    for (const ui::PageType& type : ui::VIEW_TYPES)
        register_timed("first_visit/" + std::string(tralvo::domain::code(type.mode)), 10,
                       FirstVisit, type.mode);
    for (const auto& [name, shown] : {std::pair{"search_keystroke", ViewMode::FACTOR},
                                      std::pair{"search_keystroke_on_dasbor", ViewMode::DASHBOARD}})
        register_timed(name, 10, SearchKeystroke, shown);
    const std::pair<const char*, void (*)(benchmark::State&)> actions[] = {
        {"save_assessment", SaveAssessment},
        {"add_factor", AddFactor},
        {"toggle_theme", ToggleTheme},
        {"export_pdf", ExportPdf}};
    for (const auto& [name, fn] : actions)
        register_timed(name, 10, fn);
}
const bool registered = (register_all(), true);

}  // namespace

// The program's start: from exec to its first mapped main window, side by
// side with yardsticks that map a window titled "Tralvo" the same way:
// - bare: a bare Tk program that maps one window of the main window's size;
// - tkinter: the same widgets as the program shows, made by a Python
//   tkinter program (tkinter_yardstick.py, from a description of the running
//   program that widget_tree.tcl takes), where Python's Tk is installed;
// - landed: another build of the program, when $TRALVO_BENCH_LANDED names
//   its executable (an earlier commit, built in a worktree of its own), so
//   that a change is measured against it in the same run
//   ($TRALVO_BENCH_PROGRAM names another program to measure than this
//   build's).
// Each iteration starts each of them once, in an order that rotates from one
// iteration to the next, and closes each through the window manager's close
// request. Four working folders: empty, the sample project, a projects.json
// of about 10 MB (20 projects of 200 factors and 25 experts who assessed
// every factor), and one project of 50,000 factors and 25 experts (about
// 126 MB), whose case asks whether the start grows no faster than the
// load.
//
// Reported per case, as medians over the iterations:
// - prog_map_ms, bare_map_ms; map_ratio, the median of each iteration's
//   program ÷ bare; tkinter_ratio (program ÷ tkinter) and tkinter_vs_bare;
//   landed_ratio (landed ÷ bare) and vs_landed (program ÷ landed);
// - exit_ratio: the same as map_ratio, up to the exit after the close request;
// - prog_rss_MB: the program's peak resident set at the map (the largest of
//   the iterations), store_MB and rss_per_store, their ratio;
// - font_matches (and landed_font_matches): the font matches (fontconfig
//   sorts) of one start up to the map, counted by font_match_counter.c;
// - x_windows and tkinter_x_windows: the X windows below each main window
//   once it is idle (untimed starts), to show the yardstick's are the same;
// - the large file's case adds load_ms, the projects read and the service
//   made in this process alone, added_ms, the median of each iteration's
//   program's map time on that folder less that on an empty folder, and
//   growth_ratio, added_ms ÷ load_ms.
//
// Run on an X display of its own:
//   tools/virtual-screen build/default/bench/startup_bench
//
// Every start finds its first-run marker and today's usage ping already in
// the application data folder, so no dialog opens and nothing is sent.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/application/services/project_service.hpp"
#include "tralvo/config/settings.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/utils/paths.hpp"

#include "support/generated_project.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace tk = tralvo::presentation::tk;
using Clock = std::chrono::steady_clock;
using tralvo::bench::generated_project;

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// --- The working folders -----------------------------------------------------

enum class Folder { Empty, Sample, Large, Huge };

// A home folder of its own, removed at exit, with the program's markers so
// that no start-up dialog opens and no ping is due.
struct Home {
    fs::path path;
    fs::path store;
    std::size_t store_bytes = 0;

    explicit Home(Folder folder) {
        std::string pattern = (fs::temp_directory_path() / "tralvo-start-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        enter();
        const tralvo::config::AppSettings settings;
        settings.mark_first_run_done();
        settings.mark_donation_nag();
        settings.mark_donation_nag();
        settings.mark_usage_reported(tralvo::config::EVENT_FIRST_RUN);
        store = tralvo::utils::documents_app_dir() / "projects.json";
        tralvo::infrastructure::repositories::JsonProjectRepository repository;
        if (folder == Folder::Sample) {
            tralvo::application::ProjectService service(
                std::make_shared<tralvo::infrastructure::repositories::JsonProjectRepository>(),
                {.identity_source = tralvo::platform::secure_random});
            tralvo::application::create_sample_project(service);
        } else if (folder == Folder::Large) {
            for (int p = 0; p < 20; ++p)
                repository.save(generated_project(p));
        } else if (folder == Folder::Huge) {
            repository.save(generated_project(0, 50000, 25));
        }
        if (fs::exists(store)) store_bytes = fs::file_size(store);
    }
    ~Home() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    void enter() const {
        ::setenv("HOME", path.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
};

// --- The X side ---------------------------------------------------------------

// The root window's substructure is watched before each start, so the first
// mapping of a window titled "Tralvo" is seen; the close request goes to
// that window.
class Display {
  public:
    Display() : display_(XOpenDisplay(nullptr)) {
        if (!display_) throw std::runtime_error("no X display: run under xvfb-run");
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);
    }
    ~Display() { XCloseDisplay(display_); }

    // Forgets what earlier runs left in the queue.
    void drain() {
        XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

    // The next mapped toplevel titled "Tralvo".
    Window wait_for_main_window() {
        for (;;) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != MapNotify) continue;
            char* name = nullptr;
            const bool ours = XFetchName(display_, event.xmap.window, &name) && name &&
                              std::string(name) == "Tralvo";
            if (name) XFree(name);
            if (ours) return event.xmap.window;
        }
    }

    // The X windows below `window`, all levels.
    int windows_below(Window window) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return 0;
        int total = static_cast<int>(count);
        for (unsigned int i = 0; i < count; ++i)
            total += windows_below(children[i]);
        if (children) XFree(children);
        return total;
    }

    void request_close(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

  private:
    ::Display* display_;
};

// One connection for the whole run: Xvfb resets when its last client leaves,
// and refuses the connections that come during the reset.
Display& x_display() {
    static Display display;
    return display;
}

// --- One start ----------------------------------------------------------------

// A program to start: its argument vector and variables to add to the
// environment.
struct Program {
    std::vector<std::string> argv;
    std::vector<std::string> extra_env = {};
};

struct Run {
    double to_map_s;
    double to_exit_s;
    long peak_rss_kb;  // at the map
};

// The peak resident set of the running process `pid` so far ("VmHWM"), in
// KiB; 0 once it has ended. Read from /proc, since the peak that wait4
// reports also counts the starting process's memory from before the exec.
long peak_rss_kb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

pid_t spawn(const Program& program) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = program.argv;
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_copy = program.extra_env;
    std::vector<char*> env;
    for (std::string& entry : env_copy)
        env.push_back(entry.data());
    for (char** entry = environ; *entry; ++entry)
        env.push_back(*entry);
    env.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("cannot start " + program.argv[0]);
    return pid;
}

int wait_exit(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts `program`, waits for its main window, then `at_map` (if any) runs
// with the process and the window, and the window is asked to close.
template <class AtMap>
Run run_once(const Program& program, AtMap at_map) {
    Display& x = x_display();
    x.drain();
    const auto start = Clock::now();
    const pid_t pid = spawn(program);
    const Window window = x.wait_for_main_window();
    const auto mapped = Clock::now();
    const long peak = peak_rss_kb(pid);
    at_map(pid, window);
    x.request_close(window);
    const int status = wait_exit(pid);
    const auto ended = Clock::now();
    if (status != 0) throw std::runtime_error(program.argv[0] + " did not exit with status 0");
    return {std::chrono::duration<double>(mapped - start).count(),
            std::chrono::duration<double>(ended - start).count(), peak};
}

Run run_once(const Program& program) {
    return run_once(program, [](pid_t, Window) {});
}

// --- What each yardstick needs --------------------------------------------------

// $name, or nothing when it is unset or empty.
std::optional<std::string> env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// A Python with tkinter, or nothing (and why, once, on the error stream).
std::optional<std::string> tkinter_python() {
    static const std::optional<std::string> found = []() -> std::optional<std::string> {
        const std::string python = env("TRALVO_BENCH_PYTHON").value_or("/usr/bin/python3");
        try {
            const pid_t pid = spawn({{python, "-c", "import tkinter, tkinter.ttk"}});
            if (wait_exit(pid) == 0) return python;
        } catch (const std::runtime_error&) {
        }
        std::cerr << "startup_bench: the tkinter yardstick is skipped: " << python
                  << " has no tkinter (Debian: python3-tk; or set TRALVO_BENCH_PYTHON)\n";
        return std::nullopt;
    }();
    return found;
}

// The Tk of this process, which reaches the programs through Tk's send; its
// own window stays unmapped.
void ensure_tk() {
    static const auto runtime = [] {
        auto made = std::make_unique<tk::Runtime>();
        tk::call("wm", "withdraw", ".");
        return made;
    }();
    (void)runtime;
}

// The Tk application name of the program with this process id.
std::optional<std::string> app_of(pid_t pid) {
    const std::string own = tk::call("tk", "appname").str();
    for (int tries = 0; tries < 200; ++tries) {
        for (const std::string& name : tk::call("winfo", "interps").strings()) {
            if (name == own) continue;
            try {
                if (tk::call("send", name, "pid").str() == std::to_string(pid)) return name;
            } catch (const tk::TclError&) {
                // Not ready for send yet, or gone.
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What one untimed start of the program shows once mapped: the font
// matches until then, the X windows below its main window once it is idle
// and, when `description` is given, the description of its widgets written
// there.
struct Inspection {
    int font_matches = 0;
    int x_windows = 0;
};

Inspection inspect(const std::string& program, const fs::path& folder,
                   std::optional<fs::path> description) {
    const fs::path counted = folder / "font-matches";
    fs::remove(counted);
    Inspection seen;
    run_once({{program},
              {"LD_PRELOAD=" TRALVO_FONT_MATCH_COUNTER, "TRALVO_FONT_MATCHES=" + counted.string()}},
             [&](pid_t pid, Window window) {
                 seen.font_matches =
                     fs::exists(counted) ? static_cast<int>(fs::file_size(counted)) : 0;
                 ensure_tk();
                 const std::optional<std::string> app = app_of(pid);
                 if (!app) throw std::runtime_error("the program does not answer Tk's send");
                 tk::call("send", *app, "update");
                 seen.x_windows = x_display().windows_below(window);
                 if (!description) return;
                 tk::call("send", *app, read_text(TRALVO_WIDGET_TREE));
                 std::ofstream(*description, std::ios::binary)
                     << tk::call("send", *app, "::bench_tree::describe").str();
             });
    return seen;
}

// The X windows below the yardstick's main window once it has settled.
int yardstick_windows(const Program& yardstick) {
    int windows = 0;
    run_once(yardstick, [&](pid_t, Window window) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        windows = x_display().windows_below(window);
    });
    return windows;
}

// The program measured: this build's, or the one $TRALVO_BENCH_PROGRAM names.
const std::string& program_file() {
    static const std::string file = env("TRALVO_BENCH_PROGRAM").value_or(TRALVO_PROGRAM);
    return file;
}

// --- The cases ------------------------------------------------------------------

enum class Role { Program, Bare, Tkinter, Landed };

struct Timings {
    std::vector<double> map_s, exit_s;
};

void StartUp(benchmark::State& state, Folder folder) {
    const Home home(folder);
    home.enter();
    const fs::path description = home.path / "widgets.tcl";
    const std::optional<std::string> python = tkinter_python();
    const std::optional<std::string> landed = env("TRALVO_BENCH_LANDED");

    const Inspection program_seen =
        inspect(program_file(), home.path, python ? std::optional(description) : std::nullopt);
    state.counters["font_matches"] = program_seen.font_matches;
    state.counters["x_windows"] = program_seen.x_windows;
    std::vector<std::pair<Role, Program>> programs{{Role::Program, {{program_file()}}},
                                                   {Role::Bare, {{TRALVO_BARE_TK}}}};
    if (python) {
        const Program yardstick{{*python, TRALVO_TKINTER_YARDSTICK, description.string()}};
        state.counters["tkinter_x_windows"] = yardstick_windows(yardstick);
        programs.push_back({Role::Tkinter, yardstick});
    }
    if (landed) {
        state.counters["landed_font_matches"] =
            inspect(*landed, home.path, std::nullopt).font_matches;
        programs.push_back({Role::Landed, {{*landed}}});
    }

    std::map<Role, Timings> timings;
    std::vector<double> map_ratio, exit_ratio, tkinter_ratio, tkinter_vs_bare, landed_ratio,
        vs_landed;
    long program_rss = 0;
    std::size_t iteration = 0;
    for (auto _ : state) {
        std::map<Role, Run> runs;
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const auto& [role, program] = programs[(iteration + i) % programs.size()];
            runs.emplace(role, run_once(program));
        }
        ++iteration;
        for (const auto& [role, run] : runs) {
            timings[role].map_s.push_back(run.to_map_s);
            timings[role].exit_s.push_back(run.to_exit_s);
        }
        const Run& program = runs.at(Role::Program);
        const Run& bare = runs.at(Role::Bare);
        map_ratio.push_back(program.to_map_s / bare.to_map_s);
        exit_ratio.push_back(program.to_exit_s / bare.to_exit_s);
        program_rss = std::max(program_rss, program.peak_rss_kb);
        if (runs.count(Role::Tkinter)) {
            const Run& yardstick = runs.at(Role::Tkinter);
            tkinter_ratio.push_back(program.to_map_s / yardstick.to_map_s);
            tkinter_vs_bare.push_back(yardstick.to_map_s / bare.to_map_s);
        }
        if (runs.count(Role::Landed)) {
            const Run& before = runs.at(Role::Landed);
            landed_ratio.push_back(before.to_map_s / bare.to_map_s);
            vs_landed.push_back(program.to_map_s / before.to_map_s);
        }
        state.SetIterationTime(program.to_map_s);
    }
    state.counters["prog_map_ms"] = median(timings[Role::Program].map_s) * 1e3;
    state.counters["bare_map_ms"] = median(timings[Role::Bare].map_s) * 1e3;
    state.counters["map_ratio"] = median(map_ratio);
    state.counters["exit_ratio"] = median(exit_ratio);
    state.counters["prog_rss_MB"] = static_cast<double>(program_rss) / 1024.0;
    state.counters["store_MB"] = static_cast<double>(home.store_bytes) / 1e6;
    if (home.store_bytes > 1000000)
        state.counters["rss_per_store"] =
            static_cast<double>(program_rss) * 1024.0 / static_cast<double>(home.store_bytes);
    if (python) {
        state.counters["tkinter_ratio"] = median(tkinter_ratio);
        state.counters["tkinter_vs_bare"] = median(tkinter_vs_bare);
    } else {
        state.SetLabel("no tkinter yardstick");
    }
    if (landed) {
        state.counters["landed_ratio"] = median(landed_ratio);
        state.counters["vs_landed"] = median(vs_landed);
    }
}

// The large file's start beside an empty folder's: what the file adds to
// the start, against the load alone.
void GrowthWithTheFile(benchmark::State& state) {
    const Home empty(Folder::Empty);
    const Home huge(Folder::Huge);
    std::vector<double> load_s, added_s;
    std::size_t iteration = 0;
    for (auto _ : state) {
        huge.enter();
        const auto loading = Clock::now();
        {
            tralvo::application::ProjectService service(
                std::make_shared<tralvo::infrastructure::repositories::JsonProjectRepository>(
                    huge.store),
                {.identity_source = tralvo::platform::secure_random});
            benchmark::DoNotOptimize(service.active_project());
        }
        load_s.push_back(std::chrono::duration<double>(Clock::now() - loading).count());
        double on_empty = 0, on_huge = 0;
        for (int i = 0; i < 2; ++i) {
            const bool huge_now = (iteration + static_cast<std::size_t>(i)) % 2 == 0;
            (huge_now ? huge : empty).enter();
            (huge_now ? on_huge : on_empty) = run_once({{program_file()}}).to_map_s;
        }
        ++iteration;
        added_s.push_back(on_huge - on_empty);
        state.SetIterationTime(on_huge);
    }
    state.counters["store_MB"] = static_cast<double>(huge.store_bytes) / 1e6;
    state.counters["load_ms"] = median(load_s) * 1e3;
    state.counters["added_ms"] = median(added_s) * 1e3;
    state.counters["growth_ratio"] = median(added_s) / median(load_s);
}

BENCHMARK_CAPTURE(StartUp, EmptyWorkingFolder, Folder::Empty)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
BENCHMARK_CAPTURE(StartUp, SampleProject, Folder::Sample)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
BENCHMARK_CAPTURE(StartUp, TenMegabyteProjectFile, Folder::Large)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);
BENCHMARK(GrowthWithTheFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

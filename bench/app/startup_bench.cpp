// The program's start: from exec to its first mapped main window and, after
// the window manager's close request, back to its exit, side by side with a
// bare Tk program that maps one window and exits the same way (each
// iteration runs both). Three working folders: empty, the sample project,
// and a projects.json of about 10 MB (20 projects of 200 factors and 25
// experts who assessed every factor). Reported per case: the program's and
// the bare program's times, their ratio (to the map and to the exit), and
// both peak resident set sizes.
//
// Run on an X display of its own:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" build/default/bench/startup_bench
//
// Every start finds its first-run marker and today's usage ping already in
// the application data folder, so no dialog opens and nothing is sent.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tralvo/application/ports.hpp"
#include "tralvo/application/sample_data.hpp"
#include "tralvo/application/services/project_service.hpp"
#include "tralvo/config/settings.hpp"
#include "tralvo/domain/enums.hpp"
#include "tralvo/domain/expert.hpp"
#include "tralvo/domain/factor.hpp"
#include "tralvo/domain/project.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/utils/paths.hpp"

#include "support/generated_project.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using tralvo::domain::Project;

// --- The three working folders -----------------------------------------------

using tralvo::bench::generated_project;

enum class Folder { Empty, Sample, Large };

// A home folder of its own for each case, removed at exit. HOME points at
// it while it is filled and while the programs run.
struct Home {
    fs::path path;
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
        const fs::path store = tralvo::utils::documents_app_dir() / "projects.json";
        if (folder == Folder::Sample) {
            tralvo::application::ProjectService service(
                std::make_shared<tralvo::infrastructure::repositories::JsonProjectRepository>(),
                {.identity_source = tralvo::platform::secure_random});
            tralvo::application::create_sample_project(service);
        } else if (folder == Folder::Large) {
            tralvo::infrastructure::repositories::JsonProjectRepository repository;
            for (int p = 0; p < 20; ++p)
                repository.save(generated_project(p));
        }
        if (fs::exists(store)) store_bytes = fs::file_size(store);
    }
    ~Home() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    void enter() const {
        ::setenv("HOME", path.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
};

// --- One run ------------------------------------------------------------------

struct Run {
    double to_map_s;
    double to_exit_s;
    long peak_rss_kb;
};

// The X side: the root window's substructure is watched before the start, so
// the first mapping of a window titled "Tralvo" is seen; the close request
// goes to that window.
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

Run run_once(const char* program) {
    // One connection for the whole run: Xvfb resets when its last client
    // leaves, and refuses the connections that come during the reset.
    static Display x;
    x.drain();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    const auto start = Clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) != 0)
        throw std::runtime_error("cannot start " + path);
    posix_spawn_file_actions_destroy(&actions);
    const Window window = x.wait_for_main_window();
    const auto mapped = Clock::now();
    long peak = peak_rss_kb(pid);
    x.request_close(window);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        peak = std::max(peak, peak_rss_kb(pid));
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const auto ended = Clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(path + " did not exit with status 0");
    return {std::chrono::duration<double>(mapped - start).count(),
            std::chrono::duration<double>(ended - start).count(), peak};
}

void StartUp(benchmark::State& state, Folder folder) {
    const Home home(folder);
    home.enter();
    double program_map = 0, program_exit = 0, bare_map = 0, bare_exit = 0;
    long program_rss = 0, bare_rss = 0;
    for (auto _ : state) {
        const Run bare = run_once(TRALVO_BARE_TK);
        const Run program = run_once(TRALVO_PROGRAM);
        bare_map += bare.to_map_s;
        bare_exit += bare.to_exit_s;
        program_map += program.to_map_s;
        program_exit += program.to_exit_s;
        bare_rss = std::max(bare_rss, bare.peak_rss_kb);
        program_rss = std::max(program_rss, program.peak_rss_kb);
        state.SetIterationTime(program.to_exit_s);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["prog_map_ms"] = program_map / n * 1e3;
    state.counters["bare_map_ms"] = bare_map / n * 1e3;
    state.counters["map_ratio"] = program_map / bare_map;
    state.counters["prog_exit_ms"] = program_exit / n * 1e3;
    state.counters["bare_exit_ms"] = bare_exit / n * 1e3;
    state.counters["exit_ratio"] = program_exit / bare_exit;
    state.counters["prog_rss_MB"] = static_cast<double>(program_rss) / 1024.0;
    state.counters["bare_rss_MB"] = static_cast<double>(bare_rss) / 1024.0;
    state.counters["store_MB"] = static_cast<double>(home.store_bytes) / 1e6;
}

BENCHMARK_CAPTURE(StartUp, EmptyWorkingFolder, Folder::Empty)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(StartUp, SampleProject, Folder::Sample)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(StartUp, TenMegabyteProjectFile, Folder::Large)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

/*
 * Starts the program with posix_spawn and then watches it from outside: Tk's send puts scripts to
 * its interpreter, and waitpid tells when it has ended. The shared state is pid_, positive while
 * there is a child to reap and -1 when the start failed or the child has been reaped; killing and
 * waiting go by it. The waits poll up to a steady-clock deadline, so a change of the system time
 * cannot stretch them, and report a timeout as a test failure together with the child's log.
 */
#include "program_process.hpp"

#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tralvo/presentation/tk/tk.hpp"

#include "support/temp_home.hpp"
#include "x11_close_request.hpp"

extern char** environ;

namespace tralvo::app_test {
namespace {

namespace tk = presentation::tk;
using Clock = std::chrono::steady_clock;

// Defined once in the application by the tests' own script.
constexpr const char* kLabelWalker = R"TCL(
proc ::tralvo_test_labels {w} {
    set texts {}
    foreach child [winfo children $w] {
        if {[winfo class $child] in {Label TLabel}} { lappend texts [$child cget -text] }
        lappend texts {*}[::tralvo_test_labels $child]
    }
    return $texts
})TCL";

// Called between two polls. The update lets this process's own Tk handle its pending events while
// a test waits, and the sleep keeps the loop from spinning.
void pause() {
    tk::Runtime::current().update();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

}  // namespace

ProgramProcess::ProgramProcess() {
    const std::string log_file = (dir_.path() / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The redirection takes place in the child alone; this process keeps its own standard error
    // stream.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log_file.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The argument vector takes pointers to non-const char, hence a writable array instead of the
    // literal itself.
    char program[] = TRALVO_PROGRAM;
    char* argv[] = {program, nullptr};
    // posix_spawn returns the error number itself, so anything but zero is a failure.
    const int failed = posix_spawn(&pid_, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        pid_ = -1;
        ADD_FAILURE() << "cannot start " << program;
    }
}

ProgramProcess::~ProgramProcess() {
    kill();
}

void ProgramProcess::kill() {
    // The guard is essential: ::kill with -1 would signal every process this one is allowed to
    // signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        // Reaps the child, which would otherwise stay behind as a zombie, and blocks until it is
        // really gone.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

std::optional<std::string> ProgramProcess::app_name() const {
    const std::string own = tk::call("tk", "appname").str();
    // Two programs may run at once ("tralvo", "tralvo #2"): this one is the
    // one with its process id.
    for (const std::string& name : tk::call("winfo", "interps").strings()) {
        // Passes over the test's own interpreter and every name that does not begin with "tralvo";
        // rfind from position 0 is a prefix test, so "tralvo #2" stays a candidate.
        if (name == own || name.rfind("tralvo", 0) != 0) continue;
        try {
            if (send(name, "pid") == std::to_string(pid_)) return name;
        } catch (const tk::TclError&) {
            // Gone, or not ready for send yet.
        }
    }
    return std::nullopt;
}

std::string ProgramProcess::wait_for_window(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline && pid_ > 0) {
        if (const auto app = app_name()) {
            try {
                if (send(*app, "winfo ismapped .") == "1") return *app;
            } catch (const tk::TclError&) {
                // Not ready for send yet.
            }
        }
        pause();
    }
    ADD_FAILURE() << "no main window came up; log:\n" << log();
    return {};
}

std::string ProgramProcess::wait_for_dialog(const std::string& title, std::string& dialog,
                                            std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline && pid_ > 0) {
        if (const auto app = app_name()) {
            try {
                // The answer is one string holding a Tcl list; tk::Obj splits it into window
                // paths. Only direct children of the main window are looked at.
                for (const std::string& child : tk::Obj(send(*app, "winfo children .")).strings())
                    if (send(*app, "winfo class " + child) == "Toplevel" &&
                        send(*app, "wm title " + child) == title &&
                        send(*app, "winfo ismapped " + child) == "1") {
                        dialog = child;
                        return *app;
                    }
            } catch (const tk::TclError&) {
                // Not ready for send yet.
            }
        }
        pause();
    }
    ADD_FAILURE() << "no dialog '" << title << "' came up; log:\n" << log();
    return {};
}

bool ProgramProcess::wait_for_answer(const std::string& app, const std::string& script,
                                     const std::string& expected,
                                     std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    std::string answer;
    while (Clock::now() < deadline && pid_ > 0) {
        try {
            answer = send(app, script);
            if (answer == expected) return true;
        } catch (const tk::TclError& error) {
            // The error text counts as the latest answer, so a timeout shows why the script kept
            // failing.
            answer = error.what();
        }
        pause();
    }
    ADD_FAILURE() << script << " answered '" << answer << "', not '" << expected << "'; log:\n"
                  << log();
    return false;
}

int ProgramProcess::wait_exit(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return -1;
    const auto deadline = Clock::now() + timeout;
    int status = 0;
    while (Clock::now() < deadline) {
        // With WNOHANG the call returns 0 while the child still runs, which leaves room for the
        // deadline.
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // Once reaped, the number may be given to another process, so the destructor must no
            // longer signal it.
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        pause();
    }
    ADD_FAILURE() << "the program did not exit; log:\n" << log();
    return -1;
}

std::string ProgramProcess::log() const {
    return test_support::TempHome::read(dir_.path() / "stderr.txt").value_or("");
}

std::string send(const std::string& app, const std::string& script) {
    return tk::call("send", app, script).str();
}

std::vector<std::string> label_texts(const std::string& app, const std::string& window) {
    // Defined anew at each call, which merely replaces the procedure, so callers need no
    // preparation.
    send(app, kLabelWalker);
    return tk::Obj(send(app, "::tralvo_test_labels " + window)).strings();
}

void request_close(const std::string& app, const std::string& window) {
    // Tk answers in hexadecimal, such as 0x1a00007; base 16 accepts the prefix.
    const std::string frame_id = send(app, "wm frame " + window);
    EXPECT_TRUE(send_close_request(std::stoul(frame_id, nullptr, 16))) << "no X display";
}

}  // namespace tralvo::app_test

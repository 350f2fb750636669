#pragma once

// The program itself as a child process of a GUI test, on the test's X
// display and in the test's home folder, and a way to look into it and to
// close it as a window manager would:
//
//   ProgramProcess program;                  // started, its log in a file
//   const std::string app = program.wait_for_window();
//   send(app, "wm title .");                  // "Tralvo": Tk's send
//   request_close(app, ".");                  // WM_DELETE_WINDOW
//   EXPECT_EQ(program.wait_exit(), 0);
//
// Linux only: it reaches the program over X11.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "support/temp_dir.hpp"

namespace tralvo::app_test {

class ProgramProcess {
  public:
    // Starts the program with this process's environment, its standard
    // error stream going to a file.
    ProgramProcess();
    // Kills the program if it still runs.
    ~ProgramProcess();
    // Ends it at once with SIGKILL, as a crash would; returns once it has.
    void kill();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // The Tk application name of the program once its main window is mapped;
    // fails the test (and returns "") after `timeout`.
    std::string wait_for_window(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // The name once the program has an open dialog titled `title`.
    std::string wait_for_dialog(const std::string& title, std::string& dialog,
                                std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Whether `script`, sent to `app` again and again, answers `expected`
    // within `timeout`; fails the test when it does not.
    bool wait_for_answer(const std::string& app, const std::string& script,
                         const std::string& expected,
                         std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // The exit status, or -1 when it did not exit within `timeout` (then it
    // is killed) or ended by a signal.
    int wait_exit(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // What it wrote to its standard error stream so far.
    std::string log() const;
    // Its process id while it runs.
    pid_t pid() const noexcept { return pid_; }

  private:
    // The program's Tk application name, once it has one.
    std::optional<std::string> app_name() const;

    test_support::TempDir dir_{"tralvo-program"};
    pid_t pid_ = -1;
};

// Tk's send: runs `script` in the application and returns its result.
std::string send(const std::string& app, const std::string& script);
// The texts of every label and ttk label below `window` in the application.
std::vector<std::string> label_texts(const std::string& app, const std::string& window = ".");
// Sends WM_DELETE_WINDOW to the application's toplevel `window`, as the
// window manager's close button does.
void request_close(const std::string& app, const std::string& window);

}  // namespace tralvo::app_test

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/runtime.hpp"

#include "support/gui/probes.hpp"
#include "support/gui/screenshot.hpp"

extern char** environ;

namespace tralvo::test_support::gui {

namespace {

namespace tk = presentation::tk;

// ImageMagick's import with these arguments before the output file.
bool capture(std::vector<std::string> args, const std::string& png_path) {
    args.insert(args.begin(), "import");
    args.push_back(png_path);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "import", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    std::error_code ec;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::filesystem::file_size(png_path, ec) > 0;
}

}  // namespace

bool screenshot(const std::string& window, const std::string& png_path) {
    tk::Runtime::current().update();
    return capture({"-window", tk::call("winfo", "id", window).str()}, png_path);
}

bool screenshot_toplevel(const std::string& toplevel, const std::string& png_path) {
    tk::Runtime::current().update();
    // Tk shows the menu bar in a clone of the bar menu, of type "menubar",
    // above the toplevel's own window; both sit in a wrapper that Tk keeps to
    // itself, so the picture is cut from the screen.
    const int left = winfo("rootx", toplevel);
    const int bottom = winfo("rooty", toplevel) + winfo("height", toplevel);
    int top = winfo("rooty", toplevel);
    for (const std::string& child : tk::call("winfo", "children", toplevel).strings()) {
        if (tk::call("winfo", "class", child).str() != "Menu") continue;
        if (tk::call(child, "cget", "-type").str() != "menubar") continue;
        top = std::min(top, winfo("rooty", child));
    }
    const std::string crop = std::to_string(winfo("width", toplevel)) + "x" +
                             std::to_string(bottom - top) + "+" + std::to_string(left) + "+" +
                             std::to_string(top);
    return capture({"-window", "root", "-crop", crop, "+repage"}, png_path);
}

}  // namespace tralvo::test_support::gui

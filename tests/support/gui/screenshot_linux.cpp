#include "support/gui/screenshot.hpp"

#include <filesystem>

#include <spawn.h>
#include <sys/wait.h>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/runtime.hpp"

extern char** environ;

namespace tralvo::test_support::gui {

bool screenshot(const std::string& window, const std::string& png_path) {
    namespace tk = presentation::tk;
    tk::Runtime::current().update();
    const std::string id = tk::call("winfo", "id", window).str();
    std::string program = "import";
    std::string flag = "-window";
    std::string target = id;
    std::string output = png_path;
    char* argv[] = {program.data(), flag.data(), target.data(), output.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "import", nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    std::error_code ec;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::filesystem::file_size(png_path, ec) > 0;
}

}  // namespace tralvo::test_support::gui

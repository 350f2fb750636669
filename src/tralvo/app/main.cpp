// The executable's entry: prepares the process and runs the application.
// Exit status 0 after the window was closed, 1 when an error ended the start.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "tralvo/app/app.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/utils/logging_config.hpp"

int main() {
    tralvo::platform::ignore_broken_pipe_signal();
    // Before any window exists, so that the taskbar groups the window by it.
    tralvo::platform::set_app_user_model_id("Delmoran.Tralvo");
    int status = 0;
    try {
        tralvo::app::run();
    } catch (const std::exception& error) {
        tralvo::utils::get_logger("app").error("{}", error.what());
        status = 1;
    } catch (...) {
        status = 1;
    }
    // Worker threads may still run: end here, without static destructors.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

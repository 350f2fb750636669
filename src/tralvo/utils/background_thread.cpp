/*
 * Runs a callable on a named, detached thread and logs what it throws.
 */
#include "tralvo/utils/background_thread.hpp"

#include <exception>
#include <thread>
#include <utility>

#include "tralvo/platform/platform.hpp"
#include "tralvo/utils/logging_config.hpp"

namespace tralvo::utils {

void start_background_thread(const std::string& name, BackgroundWork work) {
    // Both are captured by value, as the thread may outlive the caller's arguments.
    std::thread([name, work = std::move(work)] {
        platform::set_thread_name(name);
        // An exception leaving the thread's function would terminate the whole program.
        try {
            work();
        } catch (const std::exception& e) {
            get_logger("utils").error("Pekerjaan latar {} gagal: {}", name, e.what());
        } catch (...) {
            get_logger("utils").error("Pekerjaan latar {} gagal", name);
        }
    }).detach();
}

}  // namespace tralvo::utils

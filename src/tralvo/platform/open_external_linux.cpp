#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "tralvo/platform/open_external.hpp"

extern char** environ;

namespace tralvo::platform::detail {
namespace {

// Undoes a posix_spawn object's init at the end of the scope.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    bool ok = false;

    SpawnSetup() {
        if (::posix_spawn_file_actions_init(&actions) != 0) return;
        if (::posix_spawnattr_init(&attributes) != 0) {
            ::posix_spawn_file_actions_destroy(&actions);
            return;
        }
        ok = ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID) == 0 &&
             ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
             ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
             ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0) == 0;
        if (!ok) release();
    }
    ~SpawnSetup() {
        if (ok) release();
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

  private:
    void release() {
        ::posix_spawnattr_destroy(&attributes);
        ::posix_spawn_file_actions_destroy(&actions);
    }
};

}  // namespace

// xdg-open with the target as its only argument, in a session of its own and
// with its standard streams on /dev/null. No shell reads the target. A
// detached thread reaps the child; a missing xdg-open is ignored.
void launch_default_handler(const std::string& target) noexcept {
    try {
        SpawnSetup setup;
        if (!setup.ok) return;
        std::string program = "xdg-open";
        std::string argument = target;
        char* argv[] = {program.data(), argument.data(), nullptr};
        pid_t child = 0;
        if (::posix_spawnp(&child, "xdg-open", &setup.actions, &setup.attributes, argv, environ) !=
            0) {
            return;
        }
        std::thread([child] {
            int status = 0;
            while (::waitpid(child, &status, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (...) {
        // Opening something is best effort.
    }
}

}  // namespace tralvo::platform::detail

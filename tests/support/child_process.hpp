#pragma once

// Runs a piece of a test in a child process, so that what it changes of the
// process (its user, its limits) stays there and a hang cannot stop the test.

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace tralvo::test_support {

// Forks, runs `body` in the child and gives the child's exit status: what
// `body` returned, 255 when it threw, or -1 when the child did not exit by
// itself (a crash, or still running after `seconds`, when SIGALRM ends it).
inline int in_child(const std::function<int()>& body, unsigned seconds = 60) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(seconds);
        try {
            ::_exit(body());
        } catch (...) {
            ::_exit(255);
        }
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tralvo::test_support

#pragma once

// Short-lived worker threads that never keep the program alive.
//
//   start_background_thread("update-check", [queue] { queue->push(check()); });
//
// The thread is detached and named. What it runs must take and return plain
// values only: a worker never calls Tcl or Tk. Its inputs should be owned by
// the callable (copies or shared_ptrs), since nothing waits for it.

#include <functional>
#include <string>

namespace tralvo::utils {

using BackgroundWork = std::function<void()>;

// Starts `work` on a new detached thread named `name`. Throws
// std::system_error when the system cannot start a thread. An exception
// that escapes `work` is logged at ERROR and ends only that thread.
void start_background_thread(const std::string& name, BackgroundWork work);

// The way a component starts its worker; tests put in one that fails or
// runs the work at once.
using ThreadStarter = std::function<void(const std::string& name, BackgroundWork work)>;

}  // namespace tralvo::utils

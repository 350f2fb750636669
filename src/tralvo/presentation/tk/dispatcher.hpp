#pragma once

// Dispatcher::post: the one way for a worker thread to reach the user
// interface. No worker ever calls Tcl or Tk itself.
//
//   std::thread([weak_state] {
//       const auto outcome = do_the_work();  // plain values only
//       Dispatcher::post([weak_state, outcome] {
//           if (auto state = weak_state.lock()) state->show(outcome);
//       });
//   }).detach();
//
// The task runs on the user-interface thread at the next turn of the event
// loop, with the timing of a zero-delay timer (also inside nested "tkwait"
// loops), through the exception boundary. Once the runtime's teardown has
// begun, posts are dropped.

#include <functional>

namespace tralvo::presentation::tk {

class Dispatcher {
  public:
    // Safe to call from any thread. Returns false when the task was dropped.
    static bool post(std::function<void()> task);
};

}  // namespace tralvo::presentation::tk

/*
 * Carries tasks from any thread to the user-interface thread through Tcl's event queue.
 * start_dispatcher must run on that thread before posts are accepted; post then queues an event
 * that run_post executes. stop_dispatcher closes the gate, then drops what is still queued.
 */
#include "tralvo/presentation/tk/dispatcher.hpp"

#include <memory>
#include <mutex>

#include "tralvo/presentation/tk/exception_boundary.hpp"
#include "tralvo/presentation/tk/registry_internal.hpp"
#include "tralvo/presentation/tk/tcl_api.hpp"

namespace tralvo::presentation::tk {
namespace {

// Tcl allocates and frees this block as raw memory, so no destructor runs; the task is a plain
// pointer, deleted by run_post or drop_post.
struct Post {
    Tcl_Event event;  // first: Tcl sees a Post as its Tcl_Event
    std::function<void()>* task;
};

struct Gate {
    std::mutex mutex;
    bool accepting = false;
    Tcl_ThreadId ui_thread{};
};

Gate& gate() {
    // Never destroyed: workers may post while the process exits.
    static Gate& instance = *new Gate;
    return instance;
}

// Returning 0 leaves the event in the queue for a later turn; returning 1 lets Tcl free it.
int run_post(Tcl_Event* event, int flags) {
    // Deferred until the loop services timers, as a zero-delay timer would be.
    if (!(flags & TCL_TIMER_EVENTS)) return 0;
    auto* post = reinterpret_cast<Post*>(event);
    std::function<void()>* task = std::exchange(post->task, nullptr);
    if (task) {
        detail::run_guarded(*task);
        delete task;
    }
    return 1;
}

int drop_post(Tcl_Event* event, ClientData) {
    if (event->proc != run_post) return 0;
    delete std::exchange(reinterpret_cast<Post*>(event)->task, nullptr);
    return 1;
}

}  // namespace

bool Dispatcher::post(std::function<void()> task) {
    auto owned = std::make_unique<std::function<void()>>(std::move(task));
    Gate& g = gate();
    // Held until the event is queued, so stop_dispatcher cannot close the gate between the check
    // and the queueing and miss this task.
    const std::lock_guard lock(g.mutex);
    if (!g.accepting) return false;
    auto* post = static_cast<Post*>(static_cast<void*>(Tcl_Alloc(sizeof(Post))));
    post->event.proc = run_post;
    post->event.nextPtr = nullptr;
    post->task = owned.release();
    Tcl_ThreadQueueEvent(g.ui_thread, &post->event, TCL_QUEUE_TAIL);
    Tcl_ThreadAlert(g.ui_thread);
    return true;
}

void detail::start_dispatcher() {
    Gate& g = gate();
    const std::lock_guard lock(g.mutex);
    g.ui_thread = Tcl_GetCurrentThread();
    g.accepting = true;
}

void detail::stop_dispatcher() noexcept {
    {
        Gate& g = gate();
        const std::lock_guard lock(g.mutex);
        g.accepting = false;
    }
    // Clears the calling thread's queue only, so this must run on the user-interface thread.
    Tcl_DeleteEvents(drop_post, nullptr);
}

}  // namespace tralvo::presentation::tk

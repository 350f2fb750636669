/*
 * Schedules C++ callables as Tcl timer or idle handlers and tracks them by id in one table of
 * pending records. schedule() adds a record, and either fire() or cancel_timer() extracts it, so
 * whichever comes first wins and the other finds nothing. A Timer handle holds just the id, and
 * the owner window's registry entry holds it too.
 */
#include "tralvo/presentation/tk/timer.hpp"

#include <unordered_map>
#include <utility>
#include <vector>

#include "tralvo/presentation/tk/exception_boundary.hpp"
#include "tralvo/presentation/tk/registry_internal.hpp"
#include "tralvo/presentation/tk/tcl_api.hpp"

namespace tralvo::presentation::tk {

Timer make_timer(std::uint64_t id) noexcept {
    return Timer(id);
}

namespace {

struct TimerRecord {
    bool idle = false;
    Tcl_TimerToken token = nullptr;
    std::function<void()> fn;
    std::string owner;
};

struct Timers {
    std::unordered_map<std::uint64_t, TimerRecord> pending;
    // Incremented before use, so the first id is 1 and 0 can mean an empty handle.
    std::uint64_t counter = 0;
};

Timers& timers() {
    // Never destroyed, so a Timer destroyed during static teardown can still look up its id.
    static Timers& instance = *new Timers;
    return instance;
}

ClientData as_data(std::uint64_t id) {
    // The id itself travels as client data, not a pointer to a record, so nothing can dangle when
    // the record goes.
    return reinterpret_cast<ClientData>(static_cast<std::uintptr_t>(id));
}
std::uint64_t as_id(ClientData data) {
    return reinterpret_cast<std::uintptr_t>(data);
}

void fire(ClientData data) {
    const std::uint64_t id = as_id(data);
    // Taken out before the callback runs: inside it pending() is false, cancel() does nothing, and
    // new timers may be scheduled freely. The callable lives on in the local record.
    auto node = timers().pending.extract(id);
    if (node.empty()) return;
    TimerRecord record = std::move(node.mapped());
    if (!record.owner.empty()) detail::unlink_timer(record.owner, id);
    detail::run_guarded(record.fn);
}

Timer schedule(const std::string& owner, bool idle, int ms, std::function<void()> fn) {
    detail::assert_ui_thread();
    detail::interp();  // a runtime must exist
    Timers& t = timers();
    const std::uint64_t id = ++t.counter;
    // Linked before Tcl learns of the timer, so a throw here leaves no handler behind.
    if (!owner.empty()) detail::link_timer(owner, id);  // throws for a dead owner
    TimerRecord record;
    record.idle = idle;
    record.fn = std::move(fn);
    record.owner = owner;
    if (idle) {
        Tcl_DoWhenIdle(fire, as_data(id));
    } else {
        // A negative delay counts as 0, so -5 fires as soon as events are handled.
        record.token = Tcl_CreateTimerHandler(ms < 0 ? 0 : ms, fire, as_data(id));
    }
    t.pending.emplace(id, std::move(record));
    return make_timer(id);
}

}  // namespace

void detail::cancel_timer(std::uint64_t id) noexcept {
    auto node = timers().pending.extract(id);
    if (node.empty()) return;
    // Checked only for a timer that is still pending; cancelling a finished one has returned
    // already.
    assert_ui_thread();
    const TimerRecord& record = node.mapped();
    if (record.idle) {
        Tcl_CancelIdleCall(fire, as_data(id));
    } else {
        Tcl_DeleteTimerHandler(record.token);
    }
    if (!record.owner.empty()) unlink_timer(record.owner, id);
}

std::size_t detail::timer_count() noexcept {
    return timers().pending.size();
}

Timer::Timer(Timer&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

Timer& Timer::operator=(Timer&& other) noexcept {
    if (this != &other) {
        // The timer held so far is cancelled, not detached, before the other's id is taken over.
        cancel();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Timer::cancel() noexcept {
    // The id is zeroed before the call, so a repeated cancel() does nothing.
    if (id_ != 0) detail::cancel_timer(std::exchange(id_, 0));
}

bool Timer::pending() const noexcept {
    return id_ != 0 && timers().pending.count(id_) != 0;
}

Timer after(int ms, std::function<void()> fn) {
    return schedule({}, false, ms, std::move(fn));
}

Timer after(const std::string& owner, int ms, std::function<void()> fn) {
    return schedule(owner, false, ms, std::move(fn));
}

Timer after_idle(std::function<void()> fn) {
    return schedule({}, true, 0, std::move(fn));
}

Timer after_idle(const std::string& owner, std::function<void()> fn) {
    return schedule(owner, true, 0, std::move(fn));
}

void cancel_all_timers() noexcept {
    // The ids are collected first because cancel_timer() removes records from the map, which would
    // break a loop over it.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, record] : timers().pending)
        ids.push_back(id);
    for (std::uint64_t id : ids)
        detail::cancel_timer(id);
}

}  // namespace tralvo::presentation::tk

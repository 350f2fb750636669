#pragma once

// Timers: Tk's "after ms" and "after idle" for C++ callables.
//
//   timer_ = after(path(), 4000, [this] { ... });   // owned by a window
//   after_idle([] { ... }).detach();               // fire and forget
//
// A Timer is move-only; cancel() and its destructor delete a pending timer,
// and cancelling one that has fired is silent. A timer with an owner window
// is cancelled when that window is destroyed, so it never fires for a dead
// owner. detach() leaves a pending timer to run (or to die with its owner)
// without a handle. Idle callbacks also run inside "update idletasks".

#include <cstdint>
#include <functional>
#include <string>

namespace tralvo::presentation::tk {

class [[nodiscard]] Timer {
  public:
    Timer() noexcept = default;
    Timer(Timer&& other) noexcept;
    Timer& operator=(Timer&& other) noexcept;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { cancel(); }

    void cancel() noexcept;
    bool pending() const noexcept;
    void detach() noexcept { id_ = 0; }

  private:
    friend Timer make_timer(std::uint64_t id) noexcept;
    explicit Timer(std::uint64_t id) noexcept : id_(id) {}
    std::uint64_t id_ = 0;
};

Timer after(int ms, std::function<void()> fn);
Timer after(const std::string& owner, int ms, std::function<void()> fn);
Timer after_idle(std::function<void()> fn);
Timer after_idle(const std::string& owner, std::function<void()> fn);

// Cancels every pending timer of the binding (test teardown).
void cancel_all_timers() noexcept;

}  // namespace tralvo::presentation::tk

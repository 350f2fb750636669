#pragma once

// The boundary between Tcl's C frames and C++ callbacks. Every command,
// binding, timer, trace, destroy hook and posted task runs through
// run_guarded: an exception is logged at ERROR as
// "exception in UI callback: <text>" on the logger tralvo.presentation.tk,
// the callback's action stops there, and Tcl carries on. No exception ever
// unwinds through Tcl, nested wait loops included.

#include <exception>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tralvo::presentation::tk {

// What a binding handler may return: Continue lets the event go on to the
// next binding tag (the class bindings, "all"); Break stops it there.
enum class Propagation { Continue, Break };
inline constexpr Propagation Break = Propagation::Break;

namespace detail {

void report_callback_exception(const std::exception* error) noexcept;

// Calls fn(); returns its result, or a value-initialised one (Continue for a
// Propagation) after an exception.
template <class F>
auto run_guarded(F&& fn) noexcept {
    using R = std::invoke_result_t<F>;
    try {
        return std::forward<F>(fn)();
    } catch (const std::exception& error) {
        report_callback_exception(&error);
    } catch (...) {
        report_callback_exception(nullptr);
    }
    if constexpr (!std::is_void_v<R>) return R{};
}

}  // namespace detail
}  // namespace tralvo::presentation::tk

/*
 * Stores strings in global Tcl variables, one per Var, under names numbered by a process-wide
 * counter, and runs C++ callbacks when they are written. State owns the Trace records whose raw
 * addresses Tcl receives as client data, so release() withdraws the traces before freeing them.
 */
#include "tralvo/presentation/tk/var.hpp"

#include <vector>

#include "tralvo/presentation/tk/exception_boundary.hpp"
#include "tralvo/presentation/tk/registry_internal.hpp"
#include "tralvo/presentation/tk/tcl_api.hpp"

namespace tralvo::presentation::tk {
namespace {

constexpr int kTraceFlags = TCL_TRACE_WRITES | TCL_GLOBAL_ONLY;
std::size_t g_traces = 0;
std::uint64_t g_counter = 0;

// Held through unique_ptr so that its address, which Tcl keeps, stays the same when State::traces
// grows.
struct Trace {
    std::function<void()> fn;
};

char* traced_write(ClientData data, Tcl_Interp*, const char*, const char*, int flags) {
    if (flags & TCL_INTERP_DESTROYED) return nullptr;
    detail::run_guarded(static_cast<Trace*>(data)->fn);
    // Null tells Tcl that the write succeeded; a string would be taken as an error message and
    // fail the write.
    return nullptr;
}

}  // namespace

struct Var::State {
    std::string name;
    std::vector<std::unique_ptr<Trace>> traces;
};

std::size_t detail::trace_count() noexcept {
    return g_traces;
}

Var::Var(std::string_view initial) : state_(std::make_unique<State>()) {
    detail::assert_ui_thread();
    state_->name = "::tralvo::v" + std::to_string(++g_counter);
    set(initial);
}

Var::Var(Var&& other) noexcept = default;

Var& Var::operator=(Var&& other) noexcept {
    if (this != &other) {
        release();
        // Leaves `other` without a State: its destructor then does nothing, but name(), get(),
        // set() and on_write() would dereference null.
        state_ = std::move(other.state_);
    }
    return *this;
}

Var::~Var() {
    release();
}

void Var::release() noexcept {
    if (!state_) return;
    g_traces -= state_->traces.size();
    if (detail::runtime_alive()) {
        Tcl_Interp* ip = detail::interp();
        // Tcl removes a trace only when flags, procedure and client data equal those given in
        // on_write().
        for (const auto& trace : state_->traces)
            Tcl_UntraceVar2(ip, state_->name.c_str(), nullptr, kTraceFlags, traced_write,
                            trace.get());
        Tcl_UnsetVar2(ip, state_->name.c_str(), nullptr, TCL_GLOBAL_ONLY);
    }
    state_.reset();
}

const std::string& Var::name() const noexcept {
    return state_->name;
}

std::string Var::get() const {
    Tcl_Interp* ip = detail::interp();
    Tcl_Obj* value =
        Tcl_GetVar2Ex(ip, state_->name.c_str(), nullptr, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG);
    if (!value) detail::throw_result_error(ip);
    return Obj::borrow(value).str();
}

void Var::set(std::string_view value) {
    Tcl_Interp* ip = detail::interp();
    const Obj obj(value);
    if (!Tcl_SetVar2Ex(ip, state_->name.c_str(), nullptr, obj.get(),
                       TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG))
        detail::throw_result_error(ip);
}

void Var::on_write(std::function<void()> fn) {
    Tcl_Interp* ip = detail::interp();
    auto trace = std::make_unique<Trace>(Trace{std::move(fn)});
    // Registered before it is stored and counted, so a refused trace is freed by `trace` and
    // leaves g_traces unchanged.
    if (Tcl_TraceVar2(ip, state_->name.c_str(), nullptr, kTraceFlags, traced_write, trace.get()) !=
        TCL_OK)
        detail::throw_result_error(ip);
    state_->traces.push_back(std::move(trace));
    ++g_traces;
}

}  // namespace tralvo::presentation::tk

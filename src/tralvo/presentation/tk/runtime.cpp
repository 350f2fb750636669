/*
 * Creates, publishes and tears down the single Tcl interpreter, and offers the event-loop calls on
 * top of it. The constructor initialises Tcl and Tk, then sets the globals through which
 * detail::interp(), find_window() and the thread check reach the runtime. Two flags mark its life:
 * g_alive goes false once "." is gone, while g_current stays set until the interpreter is deleted,
 * because the last clean-up still needs it.
 */
#include "tralvo/presentation/tk/runtime.hpp"

#include <atomic>
#include <cassert>
#include <mutex>
#include <stdexcept>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/font_keeper.hpp"
#include "tralvo/presentation/tk/registry_internal.hpp"
#include "tralvo/presentation/tk/string_boundary.hpp"
#include "tralvo/presentation/tk/tcl_api.hpp"
#include "tralvo/utils/logging_config.hpp"

namespace tralvo::presentation::tk {
namespace {

// Atomic because on_ui_thread() and exists() may be asked from any thread.
std::atomic<Runtime*> g_current = nullptr;
std::atomic<bool> g_alive = false;
std::atomic<Tcl_ThreadId> g_ui_thread{};

// ::tralvo::bgerror message options: an error raised by Tcl code outside any
// C++ call, such as a Tcl binding script of Tk's own.
int background_error(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    auto& log = utils::get_logger("presentation.tk");
    const std::string message = objc > 1 ? from_tcl(objv[1]) : std::string();
    log.error("Tcl background error: {}", message);
    Tcl_Obj* info = nullptr;
    if (objc > 2) {
        // The new key starts with reference count 0; holding a reference across the lookup lets
        // the decrement below free it.
        Tcl_Obj* key = Tcl_NewStringObj("-errorinfo", -1);
        Tcl_IncrRefCount(key);
        // `info` also stays null when the dictionary has no such key; when found, it belongs to
        // the dictionary and is not released here.
        if (Tcl_DictObjGet(interp, objv[2], key, &info) != TCL_OK) info = nullptr;
        Tcl_DecrRefCount(key);
    }
    if (info) log.debug("Tcl trace: {}", from_tcl(info));
    // A failed lookup may have left its own message in the interpreter.
    Tcl_ResetResult(interp);
    return TCL_OK;
}

// Copies the message before deleting the interpreter that holds it.
[[noreturn]] void fail_start(Tcl_Interp* interp, const char* step) {
    std::string message = std::string(step) + ": " + from_tcl(Tcl_GetObjResult(interp));
    Tcl_DeleteInterp(interp);
    throw TclError(message);
}

}  // namespace

Tcl_Interp* detail::interp() {
    Runtime* runtime = g_current;
    if (!runtime) throw std::logic_error("no Tk runtime");
    return runtime->interp();
}

bool detail::runtime_alive() noexcept {
    return g_alive;
}

void detail::assert_ui_thread() noexcept {
    assert(Runtime::on_ui_thread());
}

Tk_Window detail::find_window(std::string_view path) noexcept {
    // Only absolute paths are looked up: "" and "button" give nullptr, "." and ".page" go on to
    // Tk.
    if (!g_alive || path.empty() || path.front() != '.') return nullptr;
    Tcl_Interp* interp = g_current.load()->interp();
    Tk_Window main = Tk_MainWindow(interp);
    if (!main) return nullptr;
    // Tk needs a NUL-terminated name, which a string_view does not promise.
    const std::string name(path);
    Tk_Window window = Tk_NameToWindow(interp, name.c_str(), main);
    // A failed lookup leaves an error message as the result; it is cleared so that it is not taken
    // for the outcome of a later command.
    if (!window) Tcl_ResetResult(interp);
    return window;
}

Runtime::Runtime() {
    if (g_current) throw std::logic_error("a Tk runtime exists already");
    static std::once_flag found;
    // Must come before the first interpreter is created, and is done once even if runtimes follow
    // one another.
    std::call_once(found, [] { Tcl_FindExecutable(nullptr); });

    Tcl_Interp* interp = Tcl_CreateInterp();
    // The application name gives the class "Tralvo".
    Tcl_SetVar2(interp, "argv0", nullptr, "tralvo", TCL_GLOBAL_ONLY);
    Tcl_SetVar2(interp, "argv", nullptr, "", TCL_GLOBAL_ONLY);
    Tcl_SetVar2(interp, "argc", nullptr, "0", TCL_GLOBAL_ONLY);
    if (Tcl_Init(interp) != TCL_OK) fail_start(interp, "Tcl_Init");
    if (Tk_Init(interp) != TCL_OK) fail_start(interp, "Tk_Init");
    const char* threaded = Tcl_GetVar2(interp, "tcl_platform", "threaded", TCL_GLOBAL_ONLY);
    if (!threaded || std::string_view(threaded) != "1") {
        // The destructor does not run when a constructor throws, so the interpreter is deleted by
        // hand.
        Tcl_DeleteInterp(interp);
        throw TclError("Tcl is not built with threads");
    }

    interp_ = interp;
    // Set only after every start-up check has passed, and before the set-up below, since
    // detail::interp() throws while g_current is null.
    g_ui_thread = Tcl_GetCurrentThread();
    g_current = this;
    g_alive = true;

    call("namespace", "eval", "::tralvo", "");
    Tcl_CreateObjCommand(interp_, "::tralvo::bgerror", background_error, nullptr, nullptr);
    call("interp", "bgerror", "", "::tralvo::bgerror");
    detail::start_dispatcher();
    detail::start_font_keeper(interp_);
}

Runtime::~Runtime() {
    // The order matters: "." is destroyed while g_alive is still true and the interpreter works,
    // so each window's DestroyNotify reaches the registry.
    detail::stop_dispatcher();
    if (Tk_MainWindow(interp_)) {
        try {
            call("destroy", ".");
        } catch (const TclError& error) {
            // Logged, because an exception leaving a destructor would end the program.
            utils::get_logger("presentation.tk").warning("destroy . failed: {}", error.what());
        }
    }
    g_alive = false;
    detail::shutdown_registry();
    Tcl_DeleteInterp(interp_);
    // Cleared last: cancelling leftover timers in shutdown_registry() asserts the user-interface
    // thread, and that check fails without a current runtime.
    g_current = nullptr;
}

Runtime& Runtime::current() {
    Runtime* runtime = g_current;
    if (!runtime) throw std::logic_error("no Tk runtime");
    return *runtime;
}

bool Runtime::exists() noexcept {
    return g_current != nullptr;
}

bool Runtime::on_ui_thread() noexcept {
    return g_current && Tcl_GetCurrentThread() == g_ui_thread;
}

void Runtime::main_loop() {
    detail::assert_ui_thread();
    // Each call sleeps until there is an event to handle, so the loop does not spin.
    while (Tk_GetNumMainWindows() > 0)
        Tcl_DoOneEvent(0);
}

void Runtime::update() {
    call("update");
}

void Runtime::update_idletasks() {
    call("update", "idletasks");
}

void Runtime::wait_window(const std::string& path) {
    // "tkwait window" raises an error for a window that does not exist.
    if (!call("winfo", "exists", path).to_bool()) return;
    call("tkwait", "window", path);
}

bool Runtime::do_one_event(bool wait) {
    detail::assert_ui_thread();
    return Tcl_DoOneEvent(wait ? 0 : TCL_DONT_WAIT) != 0;
}

}  // namespace tralvo::presentation::tk

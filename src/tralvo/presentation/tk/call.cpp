/*
 * Runs one Tcl command from ready-made words and turns the outcome into an Obj or a thrown
 * TclError, reading the interpreter's result before resetting it either way.
 */
#include "tralvo/presentation/tk/call.hpp"

#include "tralvo/presentation/tk/string_boundary.hpp"
#include "tralvo/presentation/tk/tcl_api.hpp"

namespace tralvo::presentation::tk {

void detail::throw_result_error(Tcl_Interp* interp) {
    std::string message = from_tcl(Tcl_GetObjResult(interp));
    std::string info;
    if (Tcl_Obj* trace = Tcl_GetVar2Ex(interp, "errorInfo", nullptr, TCL_GLOBAL_ONLY))
        info = from_tcl(trace);
    Tcl_ResetResult(interp);
    throw TclError(message, std::move(info));
}

Obj call_words(std::span<const Obj> words) {
    detail::assert_ui_thread();
    Tcl_Interp* ip = detail::interp();
    detail::ObjPointers room(words.size());
    Tcl_Obj** objv = room.data();
    for (std::size_t i = 0; i < words.size(); ++i)
        objv[i] = words[i].get();

    const int code = Tcl_EvalObjv(ip, static_cast<int>(words.size()), objv, TCL_EVAL_GLOBAL);
    // Only TCL_ERROR throws; a break, continue or return code counts as success.
    if (code == TCL_ERROR) detail::throw_result_error(ip);
    // Take the result first: the reset drops the interpreter's own reference to it.
    Obj result = Obj::borrow(Tcl_GetObjResult(ip));
    Tcl_ResetResult(ip);
    return result;
}

}  // namespace tralvo::presentation::tk

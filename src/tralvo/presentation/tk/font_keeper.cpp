/*
 * Keeps one Tk reference for each distinct font description, so the fonts stay open between uses.
 * Start-up installs a destroy handler on the main window and holds the default font; later
 * descriptions arrive through keep_font, and the handler gives all references back.
 */
#include "tralvo/presentation/tk/font_keeper.hpp"

#include <new>
#include <string>
#include <unordered_map>

#include "tralvo/presentation/tk/runtime.hpp"
#include "tralvo/presentation/tk/tcl_api.hpp"

namespace tralvo::presentation::tk::detail {
namespace {

// By description, as Tk's own font cache keys them.
std::unordered_map<std::string, Tk_Font>& held() {
    // Allocated and never deleted, so no static destructor runs on it at exit.
    static auto* fonts = new std::unordered_map<std::string, Tk_Font>;
    return *fonts;
}

// Before Tk frees its font cache along with the main window.
void release_on_destroy(ClientData, XEvent* event) {
    // The structure mask also delivers resize and map events, which must not release the fonts.
    if (event->type != DestroyNotify) return;
    for (const auto& [description, font] : held())
        Tk_FreeFont(font);
    held().clear();
}

}  // namespace

void start_font_keeper(Tcl_Interp* interp) {
    Tk_CreateEventHandler(Tk_MainWindow(interp), StructureNotifyMask, release_on_destroy, nullptr);
    Tcl_Obj* standard = Tcl_NewStringObj("TkDefaultFont", -1);
    // A new Tcl object has no references; this one keeps it alive while Tk caches the font in it.
    Tcl_IncrRefCount(standard);
    keep_font(standard);
    Tcl_DecrRefCount(standard);
}

void keep_font(Tcl_Obj* description) noexcept {
    if (!runtime_alive() || !Runtime::on_ui_thread()) return;
    Tcl_Interp* interp = Runtime::current().interp();
    const Tk_Window main = Tk_MainWindow(interp);
    // Tk_MainWindow leaves an error message in the interpreter, which would otherwise linger as
    // its result.
    if (!main) {
        Tcl_ResetResult(interp);
        return;
    }
    try {
        // The map entry is made before the font is opened, so running out of memory here cannot
        // leak a font reference.
        auto [entry, added] = held().try_emplace(Tcl_GetString(description), nullptr);
        if (!added) return;
        entry->second = Tk_AllocFontFromObj(interp, main, description);
        if (!entry->second) {
            // Dropping the entry lets a later call try the same description again.
            held().erase(entry);
            Tcl_ResetResult(interp);
        }
    } catch (const std::bad_alloc&) {
        // Unheld, the font is only opened more often.
    }
}

}  // namespace tralvo::presentation::tk::detail

#pragma once

// Internal to the binding: the fonts the program names stay open for the
// life of Tk's main window.
//
// Tk frees a font as soon as nothing uses it, and opening one again means a
// new font match (on X11 a fontconfig sort over every installed font). Left
// alone, every classic widget made with -font opens Tk's default font only
// to drop it again, and every theme change or page rebuilt reopens the
// fonts its widgets name. So Tk's default font and each font described
// through Font are held once here until the main window is destroyed.

struct Tcl_Interp;
struct Tcl_Obj;

namespace tralvo::presentation::tk::detail {

// Holds Tk's default font, and releases everything held when the main
// window of `interp` is destroyed.
void start_font_keeper(Tcl_Interp* interp);

// Holds the font `description` names unless it is held already. Does
// nothing off the user-interface thread or without a main window; a
// description Tk refuses is left for the call that uses it to report.
void keep_font(Tcl_Obj* description) noexcept;

}  // namespace tralvo::presentation::tk::detail

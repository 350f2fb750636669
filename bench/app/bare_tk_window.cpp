// The yardstick of the start-up benchmark: a bare Tk program that maps one
// window of the main window's size and title and exits when the window
// manager asks it to close.

#include <cstdlib>

#include <tcl.h>
#include <tk.h>

int main(int, char** argv) {
    Tcl_FindExecutable(argv[0]);
    Tcl_Interp* interp = Tcl_CreateInterp();
    if (Tcl_Init(interp) != TCL_OK || Tk_Init(interp) != TCL_OK) return 1;
    if (Tcl_Eval(interp,
                 "wm title . Tralvo; wm geometry . 1100x720; "
                 "wm protocol . WM_DELETE_WINDOW {destroy .}") != TCL_OK)
        return 1;
    Tk_MainLoop();
    std::_Exit(0);
}

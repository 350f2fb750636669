#pragma once

// The composition root: the one place that puts the concrete parts together
// (the settings, the JSON project store, the project service over it and the
// main window) and runs the program.

namespace tralvo::app {

// Builds the application and runs its main loop; returns once the main
// window has been closed. The data folder is locked for as long as it runs.
// A folder that another program has locked, or a project file that cannot
// be read, is shown in an error dialog, nothing is written, and the error
// leaves run. Every other error of the start leaves run as well.
void run();

}  // namespace tralvo::app

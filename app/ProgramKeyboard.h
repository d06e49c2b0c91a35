// Whether the keyboard is this program's now, asked of the X server: its key events go to one
// of the program's windows (the main window, its panels, a message box).
#pragma once

// Opens the toolkit's display first. Two to a few round trips to the server.
bool ProgramHoldsKeyboard();

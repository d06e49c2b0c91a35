// The window's icon, read from the PNG files that the build draws beside the program.
#pragma once

#include <string>

class Fl_Window;

// Hands the window, before it is shown, every icon "<folder>icons/<name>-<size>.png" that can be
// read, for the sizes the build draws. A missing or unreadable file is left out; with none the
// window has no icon.
void SetWindowIcons(Fl_Window& window, const std::string& programFolder, const std::string& name);

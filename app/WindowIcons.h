// The program's icon on its windows, read from the PNG files that the build draws beside it.
#pragma once

#include <string>

// Hands every window of the program shown from now on, the main window and the message and
// error boxes alike, every icon "<folder>icons/<name>-<size>.png" that can be read, for the sizes
// the build draws. A missing or unreadable file is left out; with none the windows have no icon.
void SetWindowIcons(const std::string& programFolder, const std::string& name);

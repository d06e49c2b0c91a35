// Runs the program's main window from the first to the last event, as both the game and the
// replay do; only where the arrow keys come from, and what is set up before the loop, differ.
#pragma once

#include "app/ScreenDensity.h"
#include "game/KeySource.h"

#include <functional>
#include <string>

class TFormCrandel3D;

// Sets up the message boxes and the window icons, builds and makes the main window with the
// given key source, lets `prepare` finish it, and runs the event loop until the window closes.
// An error on the way is shown in the toolkit's error box; the program then ends normally. The
// boxes are titled with the program file's name, or the given one.
void RunMainWindow(TKeySource& keys, const std::function<void(TFormCrandel3D&)>& prepare = {},
                   const std::string& boxTitle = {});

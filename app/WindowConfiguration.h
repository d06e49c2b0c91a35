// The main window's settings where the game and its prototype differ, picked by the game
// configuration's IsPrototype: geometry, the control panel's width and the start level.
#pragma once

#include "game/Configuration.h"

constexpr int DesignLeft = 411;                    // px, where the window would be if it were not maximized
constexpr int DesignTop = IsPrototype ? 173 : 130; // px
constexpr int DesignWidth = 715;                   // px, client size if it were not maximized
constexpr int DesignHeight = IsPrototype ? 542 : 585;      // px
constexpr int ControlPanelWidth = IsPrototype ? 297 : 220; // px at 96 dpi, docked at the right edge
// The window's class, name and class alike, by which the desktop matches the window to the
// program's desktop entry; also the name of the program's icon files.
constexpr const char* WindowClass = IsPrototype ? "crandel3d-prototype" : "crandel3d";
// The game shows its control panel while the pointer is near the right edge, and the drawing's
// own resize sets the viewport. The prototype never shows its panel, and its window's resize
// sets the viewport.
constexpr bool HasDockingPanel = !IsPrototype;
// The prototype always starts on level 1; the game starts on the level in play, which is 1 too.
constexpr int PrototypeStartLevel = 1;

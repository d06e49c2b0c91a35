// The program's modal boxes: a message and an error, each with one OK button and titled with
// the program file's name. Both return when the user has closed the box; the timer goes on.
#pragma once

#include "app/ScreenDensity.h"

#include <string>

// Titles every box with the given name and labels the button "OK"; the text and the button's
// label grow with the screen's density. Once, before any box.
void SetUpMessageBoxes(const std::string& title, TScreenDensity density);
void ShowMessageBox(const std::string& text);
// The same box with the error icon.
void ShowErrorBox(const std::string& text);

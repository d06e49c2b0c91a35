// The program's modal boxes: a message and an error, each with one OK button and titled with
// the program file's name. Both return when the user has closed the box; the timer goes on.
#pragma once

#include <string>

// Titles every box with the given name and labels the button "OK". Once, before any box.
void SetUpMessageBoxes(const std::string& title);
void ShowMessageBox(const std::string& text);
// The same box with the error icon.
void ShowErrorBox(const std::string& text);

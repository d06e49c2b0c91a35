// The program's entry: builds the main window, runs the event loop until it closes, returns 0.
#include "ExecutablePath.h"
#include "KeyboardKeySource.h"
#include "MessageBoxes.h"
#include "ScreenDensity.h"
#include "Unit1.h"
#include "WindowConfiguration.h"
#include "WindowIcons.h"

#include <FL/Fl.H>

#include <exception>

int main() {
  const TScreenDensity density = ReadScreenDensity();
  SetUpMessageBoxes(ExecutableName(), density);
  SetWindowIcons(ExecutableFolder(), WindowClass);
  try {
    TKeyboardKeySource keyboard;
    TFormCrandel3D formCrandel3D(keyboard, density);
    formCrandel3D.FormCreate();
    Fl::run();
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  } catch (...) {
    ShowErrorBox("");
  }
  return 0;
}

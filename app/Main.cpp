// The program's entry: builds the main window, runs the event loop until it closes, returns 0.
#include "ExecutablePath.h"
#include "MessageBoxes.h"
#include "Unit1.h"

#include <FL/Fl.H>

#include <exception>

int main() {
  SetUpMessageBoxes(ExecutableName());
  try {
    TFormCrandel3D formCrandel3D;
    formCrandel3D.FormCreate();
    Fl::run();
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  } catch (...) {
    ShowErrorBox("");
  }
  return 0;
}

// The program's entry: builds the main window, runs the event loop until it closes, returns 0.
#include "app/KeyboardKeySource.h"
#include "app/RunMainWindow.h"

int main() {
  TKeyboardKeySource keyboard;
  RunMainWindow(keyboard);
  return 0;
}

// The keyboard as the toolkit sees it, asked only while the program holds the keyboard.
#include "KeyboardKeySource.h"

#include "ProgramKeyboard.h"

#include <FL/Fl.H>

namespace {
int ArrowKeySymbol(TArrowKey key) {
  switch (key) {
  case TArrowKey::Left:
    return FL_Left;
  case TArrowKey::Right:
    return FL_Right;
  case TArrowKey::Up:
    return FL_Up;
  case TArrowKey::Down:
    return FL_Down;
  }
  return 0;
}
} // namespace

// Held keys count only while the program holds the keyboard: keys typed into another program
// are not the game's. Inside the program any of its windows will do, a message box too.
bool TKeyboardKeySource::IsArrowKeyDown(TArrowKey key, const TGameState&) {
  return Fl::get_key(ArrowKeySymbol(key)) != 0 && ProgramHoldsKeyboard();
}

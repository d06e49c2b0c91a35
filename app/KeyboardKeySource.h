// The game's key source: the arrow keys as pressed and released in the program's own windows.
#pragma once

#include "app/HeldArrowKeys.h"
#include "game/KeySource.h"

class TKeyboardKeySource : public TKeySource {
public:
  // Opens the toolkit's display and listens to the key and focus events of every window of the
  // program, from the first one shown to the last.
  TKeyboardKeySource();
  ~TKeyboardKeySource() override;
  TKeyboardKeySource(const TKeyboardKeySource&) = delete;
  TKeyboardKeySource& operator=(const TKeyboardKeySource&) = delete;

  bool IsArrowKeyDown(TArrowKey key, const TGameState& game) override;

private:
  static int HandleServerEvent(void* event, void* keySource);

  THeldArrowKeys Held;
  // The keyboard came to the program, and the server's keymap of that moment, which follows the
  // focus or crossing event, is still to come.
  bool KeymapAwaited = false;
};

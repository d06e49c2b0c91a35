// Where the arrow keys that the tick polls come from: the keyboard in the game, a solution in the
// replay. The main window asks it every tick and tells it of Space.
#pragma once

#include "game/GameHost.h"
#include "game/GameState.h"

#include <string>

class TKeySource {
public:
  virtual ~TKeySource() = default;

  // Whether the key counts as held down now, with the game as it stands before the rules act.
  virtual bool IsArrowKeyDown(TArrowKey key, const TGameState& game) = 0;
  // The player pressed Space.
  virtual void SpacePressed() {}
  // What the window's title shows after the game's status text, about the game; empty for nothing.
  virtual std::string TitleNote(const TGameState&) const { return {}; }
};

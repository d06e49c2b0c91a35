// The game's key source: the arrow keys as held on the keyboard while the program has it.
#pragma once

#include "KeySource.h"

class TKeyboardKeySource : public TKeySource {
public:
  bool IsArrowKeyDown(TArrowKey key, const TGameState& game) override;
};

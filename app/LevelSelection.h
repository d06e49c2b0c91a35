// Loading the level chosen on the control panel's selector. Window-free, so it can be tested.
#pragma once

#include "game/GameState.h"

#include <string>

// Loads level file number level from folder (ending in '/') and makes it the level in play, so
// that finishing it names it and the levels after it follow on from it. A number without a level
// file loads nothing and leaves the level in play as it was. The prototype has no level in play
// and only loads. Throws TLevelError as LoadLevel does, with the level in play already changed.
void LoadSelectedLevel(TGameState& game, const std::string& folder, int level);

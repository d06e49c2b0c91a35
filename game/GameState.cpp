// Construction of the game state: every field starts at its start value before any level.
#include "game/GameState.h"

#include "game/Configuration.h"

namespace {
TNumberedLevels NumberedLevels; // holds no state, so every game may share it
} // namespace

TGameState::TGameState(TGameHost& host) : Host(host), Sequence(&NumberedLevels) {}

TNextLevel TNumberedLevels::After(int level) {
  if (level >= LastLevel) return {0, true};
  return {level + 1, false};
}

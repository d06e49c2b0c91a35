// Construction of the game state: every field starts at its start value before any level.
#include "game/GameState.h"

TGameState::TGameState(TGameHost& host) : Host(host) {}

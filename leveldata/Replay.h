// Plays a key sequence through the game's own rules (TGameState::UpdateTick) with the key source
// that the replay's window plays, so that a key counts as acted by the one rule both use.
#pragma once

#include "game/GameHost.h"
#include "game/Level.h"

#include <cstdint>
#include <string>
#include <vector>

struct TReplayResult {
  bool Finished = false;      // the congratulation was shown
  std::size_t KeysPlayed = 0; // keys that acted before the end or the first failure
  std::int64_t Ticks = 0;     // game ticks run, until the vehicle settled after the last key
  std::string Failure;        // the first key at fault, one line; empty when every key acted and
                              // the level ended on the last one
};

TReplayResult ReplayKeys(const TLevel& level, const std::vector<TArrowKey>& keys);

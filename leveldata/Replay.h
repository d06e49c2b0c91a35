// Plays a key sequence through the game's own rules (TGameState::UpdateTick), holding each
// key until it has acted and releasing it until the vehicle has settled.
#pragma once

#include "game/GameHost.h"
#include "game/GameState.h"
#include "game/Level.h"

#include <cstdint>
#include <string>
#include <vector>

struct TReplayResult {
  bool Finished = false;      // the congratulation was shown
  std::size_t KeysPlayed = 0; // keys that acted before the end or the first failure
  std::int64_t Ticks = 0;     // game ticks run
  std::string Failure;        // empty when every key acted and the level ended on the last one
};

TReplayResult ReplayKeys(const TLevel& level, const std::vector<TArrowKey>& keys);

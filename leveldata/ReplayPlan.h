// What the replay program plays, settled before its window opens: the level and a key sequence
// that the game's rules have been seen to finish it with, from a key file or from the solver.
#pragma once

#include "game/GameHost.h"
#include "game/Level.h"

#include <string>
#include <vector>

struct TReplayPlan {
  TLevel Level;
  std::vector<TArrowKey> Keys;
  std::string Found; // how the keys were found, one line for the user; empty for a key file
};

// Reads the level and the key file, or solves the level within maxSeconds when keyFile is empty,
// and replays the keys through the rules. Returns false, with one line in error naming the file
// and the first key at fault, when the level cannot be read, has no solution or the keys do not
// finish it exactly on their last key. The lines name the level by levelName when it is given
// (the file may be a copy in a run folder, the level one of a collection).
bool PlanReplay(const std::string& levelFile, const std::string& keyFile, double maxSeconds,
                TReplayPlan& plan, std::string& error, const std::string& levelName = {});

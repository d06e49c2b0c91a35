// The one way to a solution that is shown, stored or played: the solver's pushes, driven into
// arrow keys and played through the game's rules with the replay's key source. The level checker
// and the replay both take their solutions from here.
#pragma once

#include "game/Level.h"
#include "leveldata/MovePlanner.h"
#include "leveldata/Replay.h"
#include "solver/Solver.h"

#include <string>

struct TVerifiedSolution {
  TSolveResult Solved;  // the solver's answer
  TDrive Drive;         // the keys of the solver's pushes, when it found any
  TReplayResult Replay; // those keys played through the rules
  std::string Failure;  // why a solution the solver found does not finish the level; one line

  // A solution was found and the rules finish the level with its keys.
  bool Verified() const { return Solved.Status == TSolveStatus::Solved && Failure.empty(); }
};

// Solves the level within the limits and, when solved, drives and replays the solution.
TVerifiedSolution FindVerifiedSolution(const TLevel& level, const TSolveLimits& limits);

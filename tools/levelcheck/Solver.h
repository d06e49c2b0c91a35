// A push-optimal solver: breadth-first search over push positions, the vehicle's reachable
// region being part of each position. Forward and backward pushes are the same set of moves
// (the box ahead in the direction of travel), so this is the search of ordinary box pushing.
#pragma once

#include "Level.h"

#include <cstddef>
#include <vector>

struct TSolveLimits {
  double MaxSeconds = 60;                // give up after this much time, seconds
  std::size_t MaxMemoryBytes = 1u << 30; // give up before the position store grows past this, bytes
};

// One push: the box on BoxCell moves one cell in Direction (0 down, 1 right, 2 up, 3 left).
struct TPush {
  TPoint BoxCell;
  int Direction;
};

enum class TSolveStatus { Solved, Unsolvable, Unknown };

struct TSolveResult {
  TSolveStatus Status = TSolveStatus::Unknown;
  std::vector<TPush> Pushes; // a shortest push sequence when Solved
  std::size_t Positions = 0; // push positions stored
  double Seconds = 0;        // time spent, seconds
  std::string Reason;        // why Unsolvable or Unknown, for the report
};

// Cells from which a box can still reach some target, indexed by BoardIndex.
std::vector<bool> LiveSquares(const TLevel& level);

// Solves from the level's last start cell. Needs a start cell.
TSolveResult SolveLevel(const TLevel& level, const TSolveLimits& limits);

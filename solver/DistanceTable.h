// Pushes a lone box needs from each cell to each target. Boxes frozen on their targets can never
// move again, so a table for them takes their cells as walls: the distances only grow, and a box
// the frozen ones cut off from every free target shows a deadlock no pattern test sees.
#pragma once

#include "solver/Arena.h"

#include <cstdint>
#include <vector>

constexpr int Unreachable = 1 << 20; // push distance to a target a box can never reach

// Pushes a lone box needs from each cell to the target: walls and the cells marked in `wall` are
// the only obstacles and the vehicle may stand anywhere else, so it is a lower bound, and
// Unreachable is a proof.
std::vector<int> PushDistancesTo(const TArena& arena, TCellId target, const std::vector<std::uint8_t>& wall);
std::vector<int> PushDistancesTo(const TArena& arena, TCellId target);

struct TDistanceTable {
  // frozen: cells of boxes that stand frozen on their targets, each a wall for the others and
  // held on its own target at no cost.
  TDistanceTable(const TArena& arena, const std::vector<TCellId>& frozen);

  const int* CostsFrom(TCellId cell) const { return Distance.data() + cell * TargetCount; }
  // The targets each cell's box reaches in the fewest pushes, by target column.
  const std::uint16_t* CheapestBegin(TCellId cell) const { return Cheapest.data() + CheapestStart[cell]; }
  const std::uint16_t* CheapestEnd(TCellId cell) const { return Cheapest.data() + CheapestStart[cell + 1]; }
  // The most bytes a table of the arena holds, with those it needs while it is made.
  static std::size_t MostBytes(const TArena& arena);

  std::size_t TargetCount = 0;
  std::vector<int> Distance;              // [cell * TargetCount + target]: a box's row of costs lies together
  std::vector<std::uint16_t> Cheapest;    // by cell, from CheapestStart[cell]
  std::vector<std::size_t> CheapestStart; // by cell, and one past the last cell
};

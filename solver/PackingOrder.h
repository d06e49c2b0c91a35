// The order in which to fill the targets, worked out backwards from the level's end: with a box
// on every target, the box that can be pulled out of the targets' area in the fewest pulls,
// the others standing still, is the one filled last; it is taken away and the rest ordered the
// same way. A goal room that must be filled from its far end inwards is ordered so.
#pragma once

#include "solver/Arena.h"

#include <vector>

struct TPackingOrder {
  std::vector<TCellId> Targets; // every target cell, the first to fill first
  // By cell: a non-target cell beside a target, where a box enters the targets' area.
  std::vector<bool> Entrance;
  std::vector<bool> Area; // by cell: a target or an entrance
};

TPackingOrder FindPackingOrder(const TArena& arena);

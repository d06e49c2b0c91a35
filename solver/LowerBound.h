// Lower bounds on the pushes left: the cheapest assignment of the boxes to distinct targets by
// lone-box push distances (a target may stay empty when there are more targets than boxes), or
// each box's nearest target. No assignment at all proves a deadlock.
#pragma once

#include "Arena.h"

#include <cstdint>
#include <vector>

constexpr int Unreachable = 1 << 20; // push distance to a target a box can never reach

// Pushes a lone box needs from each cell to one target: walls are the only obstacles and the
// vehicle may stand anywhere, so it is a lower bound, and Unreachable is a proof.
std::vector<int> PushDistancesTo(const TArena& arena, TCellId target);

class TLowerBound {
public:
  TLowerBound(const TArena& arena, std::size_t boxCount, bool matching);

  // Unreachable or more when no assignment of the boxes to distinct targets exists.
  int Of(const TCellId* boxes, std::size_t boxCount);

  // The bound of a position about to be expanded, kept so that each of its children, which
  // moves one box, costs one more row of the method instead of all of them.
  int OfParent(const TCellId* boxes, std::size_t boxCount);

  // The bound of the child that pushes the parent's boxes[moved] onto `to`; the parent's boxes
  // are as they were afterwards. A push brings the bound down by one at most, so a push that
  // brings the box nearer its assigned target gives the parent's bound less one at once.
  int OfPushedChild(TCellId* boxes, std::size_t boxCount, std::size_t moved, TCellId to);

private:
  // The parent's boxes (in the parent's order) with boxes[moved] pushed on.
  int OfChild(const TCellId* boxes, std::size_t boxCount, std::size_t moved);
  int NearestTargets(const TCellId* boxes, std::size_t boxCount) const;
  int CheapestAssignment(const TCellId* boxes, std::size_t boxCount);
  void AddRow(const TCellId* boxes, std::size_t box);
  int Cost(const TCellId* boxes) const;

  const int* CostsFrom(TCellId cell) const { return Distance.data() + cell * TargetCount; }

  static constexpr long long Infinite = 1ll << 60;
  bool Matching;
  std::size_t TargetCount = 0;
  std::vector<int> Distance; // [cell * TargetCount + target]: a box's row of costs lies together
  std::vector<std::uint16_t> Cheapest;    // by cell, from CheapestStart[cell]: its cheapest targets
  std::vector<std::size_t> CheapestStart; // by cell, and one past the last cell
  std::vector<long long> U, V, PathCost, SavedU, SavedV;
  std::vector<std::size_t> Row, Way, SavedRow; // Row[target column]: the box row assigned to it
  std::vector<std::size_t> SavedColumn;        // the parent's: by box, its target column
  std::vector<std::size_t> Waiting;            // box rows left for augmenting paths
  int ParentBound = Unreachable;
  std::vector<std::uint8_t> Used;
};

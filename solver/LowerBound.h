// Lower bounds on the pushes left: the cheapest assignment of the boxes to distinct targets by
// lone-box push distances (a target may stay empty when there are more targets than boxes), or
// each box's nearest target. No assignment at all proves a deadlock. The distances of a position
// take the boxes frozen on its targets as walls, from a table kept for each set of them met.
#pragma once

#include "solver/Arena.h"
#include "solver/DistanceTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class TLowerBound {
public:
  TLowerBound(const TArena& arena, std::size_t boxCount, bool matching);

  // The table for the boxes frozen on targets at these cells, in cell order; the table of none
  // is NoneFrozen. A new one is made and kept for the rest of the search when its bytes fit in
  // newBytesLeft, which they are taken off; otherwise the answer is NoTable.
  std::uint32_t TableFor(const std::vector<TCellId>& frozen, std::size_t& newBytesLeft);
  static constexpr std::uint32_t NoneFrozen = 0, NoTable = 0xFFFFFFFFu;

  // Unreachable or more when no assignment of the boxes to distinct targets exists.
  int Of(const TCellId* boxes, std::size_t boxCount, std::uint32_t table = NoneFrozen);

  // The bound of a position about to be expanded, kept so that each of its children, which
  // moves one box, costs one more row of the method instead of all of them.
  int OfParent(const TCellId* boxes, std::size_t boxCount, std::uint32_t table = NoneFrozen);

  // The bound of the child that pushes the parent's boxes[moved] onto `to`; the parent's boxes
  // are as they were afterwards. A push brings the bound down by one at most, so a push that
  // brings the box nearer its assigned target gives the parent's bound less one at once.
  // childTable: the parent's unless the push froze its box, which makes the bound afresh.
  // pushes: of the one box, to `to`; only a single push gives the parent's bound less one at once.
  int OfPushedChild(TCellId* boxes, std::size_t boxCount, std::size_t moved, TCellId to,
                    std::uint32_t childTable = NoneFrozen, int pushes = 1);

  std::size_t TableCount() const { return Tables.size(); }
  // The bytes of the tables kept.
  std::size_t Bytes() const { return TableBytes; }

private:
  // The parent's boxes (in the parent's order) with boxes[moved] pushed on.
  int OfChild(const TCellId* boxes, std::size_t boxCount, std::size_t moved);
  int ByTableInUse(const TCellId* boxes, std::size_t boxCount);
  int NearestTargets(const TCellId* boxes, std::size_t boxCount) const;
  int CheapestAssignment(const TCellId* boxes, std::size_t boxCount);
  void AddRow(const TCellId* boxes, std::size_t box);
  int Cost(const TCellId* boxes) const;

  const int* CostsFrom(TCellId cell) const { return Table->CostsFrom(cell); }

  static constexpr long long Infinite = 1ll << 60;
  bool Matching;
  std::size_t TargetCount = 0;
  const TArena& Arena;
  std::vector<std::unique_ptr<TDistanceTable>> Tables;
  std::map<std::vector<TCellId>, std::uint32_t> TableOfFrozen;
  std::size_t TableBytes = 0;
  const TDistanceTable* Table = nullptr; // the one in use
  std::uint32_t ParentTable = NoneFrozen;
  std::vector<long long> U, V, PathCost, SavedU, SavedV;
  std::vector<std::size_t> Row, Way, SavedRow; // Row[target column]: the box row assigned to it
  std::vector<std::size_t> SavedColumn;        // the parent's: by box, its target column
  std::vector<std::size_t> Waiting;            // box rows left for augmenting paths
  int ParentBound = Unreachable;
  std::vector<std::uint8_t> Used;
};

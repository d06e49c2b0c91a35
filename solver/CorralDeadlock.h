// Corral deadlocks: a corral whose boxes cannot all reach targets even with every other box taken
// off the board. Whatever pushes a solution makes, those of the corral's boxes could be made just
// the same with the other boxes gone (the vehicle only walks more freely), so a corral that cannot
// be solved alone dooms the position. A small search of the corral's boxes alone answers; it
// gives up, finding no deadlock, once the vehicle gets into the corral, once the boxes all stand
// on targets, or once it has spent its positions.
#pragma once

#include "solver/Deadlocks.h"
#include "solver/PositionBoard.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

// The positions one search may store: enough for most corrals of a few boxes; a corral the search
// cannot settle within them counts as no deadlock.
constexpr std::size_t CorralSearchPositions = 200;

class TCorralDeadlock {
public:
  explicit TCorralDeadlock(const TArena& arena);

  // corralBoxes: the cells of the corral's boxes, sorted; vehicle: where the vehicle stands;
  // inside[cell]: a free cell of the corral.
  bool IsDeadlock(const std::vector<TCellId>& corralBoxes, TCellId vehicle,
                  const std::vector<std::uint8_t>& inside);

private:
  // Stores the position unless met before.
  void Add(const TCellId* boxes, TCellId vehicle);
  // The position's pushes; true when one of them settles the search (no deadlock).
  bool ExpandSettles(std::size_t at, const std::vector<std::uint8_t>& inside);

  const TArena& Arena;
  TPositionBoard Board;
  TDeadlocks Deadlocks;
  std::size_t Width = 0;          // cells a position: the boxes sorted, then the vehicle's normalised cell
  std::vector<TCellId> Positions; // Width cells a position, in the order found
  std::unordered_set<std::string> Seen;
  std::vector<TCellId> Parent, Child; // the position expanded, and each of its children in turn
  std::vector<std::uint8_t> CanStand; // by cell: the vehicle reaches it in the position expanded
};

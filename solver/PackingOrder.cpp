// Finding the packing order by pulling boxes out of the targets' area: a pull needs the vehicle
// on the cell the box moves onto and a free cell behind it to step back onto.
#include "solver/PackingOrder.h"

#include "solver/PositionBoard.h"

#include <algorithm>

namespace {
// Outside the targets' area: neither a target nor beside one.
std::vector<bool> OutsideCells(const TArena& arena) {
  std::vector<bool> outside(arena.Size(), false);
  for (TCellId cell = 0; cell < arena.Size(); ++cell) {
    bool besideTarget = false;
    for (TCellId next : arena.Next[cell])
      besideTarget = besideTarget || (next != NoCell && arena.Target[next]);
    outside[cell] = !arena.Target[cell] && !besideTarget;
  }
  return outside;
}

// The fewest pulls that take the box on `target` outside the area with the boxes on `filled`
// standing still, the vehicle starting anywhere it reaches from outside; -1 when none do. A
// breadth-first search over the box's cell and the vehicle's side, a flood a state.
int PullsToLeave(const TArena& arena, TPositionBoard& board, const std::vector<bool>& outside,
                 TCellId target) {
  const std::size_t states = arena.Size() * DirectionCount;
  std::vector<int> pulls(states, -1);
  std::vector<std::uint32_t> order;
  std::vector<bool> reachedFromOutside(arena.Size(), false);
  for (TCellId cell = 0; cell < arena.Size(); ++cell) {
    if (!outside[cell] || board.HasBox(cell) || reachedFromOutside[cell]) continue;
    board.Flood(cell);
    for (TCellId c = 0; c < arena.Size(); ++c)
      if (board.Reached(c)) reachedFromOutside[c] = true;
  }
  for (int side = 0; side < DirectionCount; ++side) {
    const TCellId cell = arena.Next[target][side];
    if (cell != NoCell && reachedFromOutside[cell]) {
      pulls[target * DirectionCount + side] = 0;
      order.push_back(target * DirectionCount + side);
    }
  }
  TCellId boxAt = target;
  int found = -1;
  for (std::size_t i = 0; i < order.size() && found < 0; ++i) {
    const TCellId box = static_cast<TCellId>(order[i] / DirectionCount);
    board.MoveBox(boxAt, box);
    boxAt = box;
    board.Flood(arena.Next[box][order[i] % DirectionCount]);
    for (int d = 0; d < DirectionCount; ++d) {
      const TCellId onto = arena.Next[box][d];
      if (onto == NoCell || !board.Reached(onto)) continue;
      const TCellId stepBack = arena.Next[onto][d];
      if (stepBack == NoCell || board.HasBox(stepBack)) continue;
      const std::uint32_t next = onto * DirectionCount + static_cast<std::uint32_t>(d);
      if (pulls[next] >= 0) continue;
      pulls[next] = pulls[order[i]] + 1;
      order.push_back(next);
      if (outside[onto]) {
        found = pulls[next];
        break;
      }
    }
  }
  board.MoveBox(boxAt, target);
  return found;
}
} // namespace

TPackingOrder FindPackingOrder(const TArena& arena) {
  TPackingOrder order;
  const std::vector<bool> outside = OutsideCells(arena);
  std::vector<TCellId> left;
  for (TCellId cell = 0; cell < arena.Size(); ++cell)
    if (arena.Target[cell]) left.push_back(cell);
  TPositionBoard board(arena, left.size());
  board.PlaceBoxes(left.data(), true);
  std::vector<TCellId> lastFirst; // targets in the order their boxes were pulled out
  while (!left.empty()) {
    int fewest = -1;
    std::size_t best = 0;
    for (std::size_t t = 0; t < left.size(); ++t) {
      const int pulls = PullsToLeave(arena, board, outside, left[t]);
      if (pulls >= 0 && (fewest < 0 || pulls < fewest)) fewest = pulls, best = t;
    }
    if (fewest < 0) break; // the rest hold each other in: filled first, in no known order
    board.TakeBox(left[best]);
    lastFirst.push_back(left[best]);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(best));
  }
  order.Targets = left;
  order.Targets.insert(order.Targets.end(), lastFirst.rbegin(), lastFirst.rend());
  order.Entrance.assign(arena.Size(), false);
  order.Area.assign(arena.Size(), false);
  for (TCellId cell = 0; cell < arena.Size(); ++cell) {
    order.Entrance[cell] = !arena.Target[cell] && !outside[cell];
    order.Area[cell] = !outside[cell];
  }
  return order;
}

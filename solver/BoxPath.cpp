// The box path search: each state's region is one flood, and every side of the box in that
// region is settled by it, so a box cell costs a flood for each region around it at most.
#include "solver/BoxPath.h"

#include <algorithm>

TBoxPathFinder::TBoxPathFinder(const TArena& arena)
    : Arena(arena), Queued(arena.Size() * DirectionCount, 0), Done(arena.Size() * DirectionCount, 0),
      Came(arena.Size() * DirectionCount, NoState) {}

void TBoxPathFinder::Queue(std::uint32_t state, std::uint32_t came) {
  if (Queued[state] == Stamp) return;
  Queued[state] = Stamp;
  Came[state] = came;
  Order.push_back(state);
}

bool TBoxPathFinder::Find(TPositionBoard& board, TCellId from, TCellId to, TCellId vehicle,
                          std::vector<TPush>* pushes, TCellId* vehicleAfter, const std::vector<bool>* within,
                          TCellId endIn) {
  // Raising Stamp makes every mark in Queued and Done stale at once, so neither is cleared between
  // searches. Came holds good only for states queued under the current Stamp.
  ++Stamp;
  Order.clear();
  board.Flood(vehicle);
  for (int side = 0; side < DirectionCount; ++side) {
    const TCellId cell = Arena.Next[from][side];
    if (cell != NoCell && board.Reached(cell)) Queue(from * DirectionCount + side, NoState);
  }
  TCellId boxAt = from;
  bool found = false;
  for (std::size_t i = 0; i < Order.size() && !found; ++i) {
    const std::uint32_t state = Order[i];
    // An earlier state with the box on this cell shared this region, so its flood already served
    // for these pushes.
    if (Done[state] == Stamp) continue;
    const TCellId box = static_cast<TCellId>(state / DirectionCount);
    board.MoveBox(boxAt, box);
    boxAt = box;
    board.Flood(Arena.Next[box][state % DirectionCount]);
    // Whether endIn can be reached is known only after the flood with the box in place, so this is
    // tested when a state is taken, not when it is queued.
    if (endIn != NoCell && box == to && board.Reached(endIn)) { // the first such state has the fewest pushes
      ReadPath(state, pushes, vehicleAfter);
      found = true;
      break;
    }
    for (int side = 0; side < DirectionCount; ++side) {
      const TCellId cell = Arena.Next[box][side];
      if (cell != NoCell && board.Reached(cell)) Done[box * DirectionCount + side] = Stamp;
    }
    for (int d = 0; d < DirectionCount && !found; ++d) {
      const TCellId ahead = Arena.Next[box][d], behind = Arena.Next[box][OppositeDirection(d)];
      if (ahead == NoCell || behind == NoCell || !board.Reached(behind) || board.HasBox(ahead) ||
          !Arena.Live[ahead] || (within && !(*within)[ahead]))
        continue;
      // After the push the vehicle stands on the cell the box left, which is the new cell's side
      // opposite to d.
      const std::uint32_t next = ahead * DirectionCount + static_cast<std::uint32_t>(OppositeDirection(d));
      Queue(next, state);
      if (ahead == to && endIn == NoCell) {
        ReadPath(next, pushes, vehicleAfter);
        found = true;
      }
    }
  }
  board.MoveBox(boxAt, from);
  return found;
}

void TBoxPathFinder::ReadPath(std::uint32_t last, std::vector<TPush>* pushes, TCellId* vehicleAfter) const {
  if (vehicleAfter) *vehicleAfter = Arena.Next[last / DirectionCount][last % DirectionCount];
  if (!pushes) return;
  pushes->clear();
  // Walks back from the last state; a first state has no push of its own and ends the walk. For a
  // box going from cell 5 to 6 to 7, this collects the push from 6, then the one from 5, and the
  // reversal below puts them in playing order.
  for (std::uint32_t state = last; Came[state] != NoState; state = Came[state]) {
    const TCellId before = static_cast<TCellId>(Came[state] / DirectionCount);
    pushes->push_back({Arena.Cells[before], OppositeDirection(static_cast<int>(state % DirectionCount))});
  }
  std::reverse(pushes->begin(), pushes->end());
}

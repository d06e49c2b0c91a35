// The corral's own search: breadth-first over the pushes of its boxes alone, dead cells and frozen
// boxes pruned as in the main searches.
#include "solver/CorralDeadlock.h"

#include <algorithm>

// Deadlocks keeps a reference to Board, so its freeze tests see only the corral's boxes. Board
// must stay declared before it, as its constructor reads the board's arena.
TCorralDeadlock::TCorralDeadlock(const TArena& arena) : Arena(arena), Board(arena, 0), Deadlocks(Board) {}

bool TCorralDeadlock::IsDeadlock(const std::vector<TCellId>& corralBoxes, TCellId vehicle,
                                 const std::vector<std::uint8_t>& inside) {
  Width = corralBoxes.size() + 1;
  Board.BoxCount = corralBoxes.size(); // the board lays out and moves this many boxes
  Positions.clear();
  Seen.clear();
  Child.resize(Width);
  CanStand.resize(Arena.Size());
  Board.PlaceBoxes(corralBoxes.data(), true);
  Add(corralBoxes.data(), Board.Flood(vehicle));
  Board.PlaceBoxes(corralBoxes.data(), false);
  // With all boxes on targets already there is nothing to prove, and the search would otherwise
  // test only children for this.
  if (std::all_of(corralBoxes.begin(), corralBoxes.end(),
                  [this](TCellId cell) { return Arena.Target[cell]; }))
    return false;
  // Positions serves as the queue and grows during the loop, so `at` is an offset, not an
  // iterator. The limit is tested before each expansion, so one expansion may overshoot it.
  for (std::size_t at = 0; at < Positions.size(); at += Width) {
    if (Positions.size() / Width > CorralSearchPositions) return false;
    if (ExpandSettles(at, inside)) return false;
  }
  // Every position the pushes lead to was expanded and none settled the search, which proves the
  // deadlock.
  return true;
}

void TCorralDeadlock::Add(const TCellId* boxes, TCellId vehicle) {
  // The key is the raw bytes of the sorted box cells and the vehicle's cell. Without the sorting,
  // boxes on 7 and 12 would count as a different position from boxes on 12 and 7.
  std::string key(reinterpret_cast<const char*>(boxes), (Width - 1) * sizeof(TCellId));
  key.append(reinterpret_cast<const char*>(&vehicle), sizeof vehicle);
  if (!Seen.insert(std::move(key)).second) return;
  Positions.insert(Positions.end(), boxes, boxes + Width - 1);
  Positions.push_back(vehicle);
}

// Leaves the board empty again whatever it answers.
bool TCorralDeadlock::ExpandSettles(std::size_t at, const std::vector<std::uint8_t>& inside) {
  const std::size_t boxCount = Width - 1;
  // Copied out: Add may move the positions' array.
  const std::vector<TCellId>& parent = Parent;
  Parent.assign(Positions.begin() + static_cast<std::ptrdiff_t>(at),
                Positions.begin() + static_cast<std::ptrdiff_t>(at + Width));
  Board.PlaceBoxes(parent.data(), true);
  Board.Flood(parent[boxCount]);
  bool settled = false;
  for (TCellId cell = 0; cell < Arena.Size(); ++cell) {
    CanStand[cell] = Board.Reached(cell); // kept: each child's flood wipes the marks
    settled = settled || (CanStand[cell] && inside[cell]);
  }
  for (std::size_t b = 0; b < boxCount && !settled; ++b)
    for (int d = 0; d < DirectionCount && !settled; ++d) {
      const TCellId box = parent[b];
      const TCellId ahead = Arena.Next[box][d], behind = Arena.Next[box][OppositeDirection(d)];
      if (ahead == NoCell || behind == NoCell || !CanStand[behind] || Board.HasBox(ahead) ||
          !Arena.Live[ahead])
        continue;
      // The board must hold the child while the freeze test and the flood read it; the move is
      // undone below before the next push is tried.
      Board.MoveBox(box, ahead);
      if (!Deadlocks.IsFreezeDeadlockAt(ahead)) {
        std::copy(parent.begin(), parent.begin() + static_cast<std::ptrdiff_t>(boxCount), Child.begin());
        Child[b] = ahead;
        std::sort(Child.begin(), Child.begin() + static_cast<std::ptrdiff_t>(boxCount));
        settled = std::all_of(Child.begin(), Child.begin() + static_cast<std::ptrdiff_t>(boxCount),
                              [this](TCellId cell) { return Arena.Target[cell]; });
        // The vehicle ends on the cell the box has just left, so the flood starts there.
        const TCellId vehicle = Board.Flood(box);
        Add(Child.data(), vehicle);
      }
      Board.MoveBox(ahead, box);
    }
  Board.PlaceBoxes(parent.data(), false);
  return settled;
}

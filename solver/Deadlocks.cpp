// The frozen 2x2 block and the freeze test, which follows chains of boxes that hold each other.
#include "solver/Deadlocks.h"

#include <algorithm>

TDeadlocks::TDeadlocks(const TPositionBoard& board)
    : Board(board), Arena(board.Arena), Fixed(board.Arena.Size(), 0) {}

bool TDeadlocks::IsFrozenSquareAt(TCellId box) const {
  const TPoint cell = Arena.Cells[box];
  for (int dx = -1; dx <= 0; ++dx)
    for (int dy = -1; dy <= 0; ++dy) {
      bool blocked = true, boxOffTarget = false;
      for (int i = 0; i < 2 && blocked; ++i)
        for (int j = 0; j < 2 && blocked; ++j) {
          const TCellId id = Arena.Id({cell.X + dx + i, cell.Y + dy + j});
          if (id == NoCell) continue;
          if (!Board.HasBox(id))
            blocked = false;
          else if (!Arena.Target[id])
            boxOffTarget = true;
        }
      if (blocked && boxOffTarget) return true;
    }
  return false;
}

bool TDeadlocks::IsFreezeDeadlockAt(TCellId box) {
  FrozenBoxes.clear();
  if (!IsFrozen(box)) return false;
  return std::any_of(FrozenBoxes.begin(), FrozenBoxes.end(), [this](TCellId b) { return !Arena.Target[b]; });
}

bool TDeadlocks::IsFrozenAt(TCellId box) {
  FrozenBoxes.clear();
  return IsFrozen(box);
}

// Frozen boxes found on the way are kept only while every box that relies on them is frozen
// too, so that the list holds the boxes that really can never move.
bool TDeadlocks::IsFrozen(TCellId box) {
  const std::size_t known = FrozenBoxes.size();
  Fixed[box] = true;
  const bool frozen = IsBlockedAlong(box, 0) && IsBlockedAlong(box, 1);
  Fixed[box] = false;
  if (!frozen) {
    FrozenBoxes.resize(known);
    return false;
  }
  FrozenBoxes.push_back(box);
  return true;
}

// Blocked along the axis of direction: a wall on either side, dead cells on both, or a frozen
// box on either side (this box taken as a wall meanwhile).
bool TDeadlocks::IsBlockedAlong(TCellId box, int direction) {
  const TCellId sides[2] = {Arena.Next[box][direction], Arena.Next[box][OppositeDirection(direction)]};
  for (TCellId side : sides)
    if (side == NoCell || Fixed[side]) return true;
  if (!Arena.Live[sides[0]] && !Arena.Live[sides[1]]) return true;
  for (TCellId side : sides)
    if (Board.HasBox(side) && IsFrozen(side)) return true;
  return false;
}

// Deadlock tests on a position after a push: boxes that can never move again while one of them
// stands off its target. A box resting on a target is never a deadlock by itself, so the tests
// hold for levels with more targets than boxes too.
#pragma once

#include "solver/PositionBoard.h"

#include <cstdint>
#include <vector>

class TDeadlocks {
public:
  explicit TDeadlocks(const TPositionBoard& board);

  // A 2x2 block of walls and boxes with a box off its target can never move again.
  bool IsFrozenSquareAt(TCellId box) const;
  // The box can never move again, nor some box that holds it, and one of them is off its
  // target: blocked on both axes by walls, by dead cells on both sides, or by frozen boxes.
  bool IsFreezeDeadlockAt(TCellId box);
  // The box can never move again: blocked on both axes as above. After IsFreezeDeadlockAt
  // answers no, whether the box was frozen (on a target) all the same.
  bool IsFrozenAt(TCellId box);
  bool WasFrozen() const { return !FrozenBoxes.empty(); }

private:
  bool IsFrozen(TCellId box);
  bool IsBlockedAlong(TCellId box, int direction);

  const TPositionBoard& Board;
  const TArena& Arena;
  std::vector<std::uint8_t> Fixed; // boxes taken as walls while their freeze is being decided
  std::vector<TCellId> FrozenBoxes;
};

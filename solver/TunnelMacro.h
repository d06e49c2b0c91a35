// Tunnel macros: a box pushed along a one-wide corridor goes on as one child of several pushes,
// since stopping it halfway through gains nothing; both searches take them, the push-optimal one
// with its length kept.
//
// A cell is walled across a direction when both its neighbours across it are walls. Let a box
// be pushed from A onto B in direction d, A and B walled across d, so the vehicle stands on A
// with the box on B, and let F be the cell after B. When B holds no target and F is free, live
// and walled across d too, some shortest solution through this position pushes the box on to F
// at once, so the child with the box on F stands for it at one push more:
//  - The box must move again, as B holds no target (with more targets than boxes, too: every box
//    ends on one). It can only move along the corridor.
//  - Were its next push back onto A, the same pushes of other boxes, made with the box never
//    pushed off A, would reach the same position two pushes sooner: while the box stands on B,
//    A is a dead end walled across, which no box can enter and leave again, and from which the
//    vehicle can push no box but this one. So the way through B would be no shortest one.
//  - So its next push is on onto F, from A. The pushes of other boxes before it never needed F:
//    with the box on B, F is a dead end walled across, which a box pushed in could not leave
//    before the box moves on, and from which the vehicle pushes no box, as one on the cell beyond
//    would have come there while the vehicle stood on F, and a push leaves the vehicle where its
//    box was. Pushed on first, the box leaves the same position after them, the vehicle's region
//    taking in A and B as before.
// The box on F is in the same state again, B taking A's place. So the box goes on until the cell
// ahead is not walled across (the corridor's end or a turn), holds a box, or is dead, or until the
// box stands on a target; the box does not leave the corridor in the same child, since the cell
// beyond its end may be one that other boxes must first pass through (a test level shows two
// pushes lost so). The corridor's first push is one of its own: the vehicle then stands where the
// corridor opens, which it may need to pass. By induction over the pushes left, every search keeps
// a shortest solution: one that runs dry proves the level unsolvable, and the push-optimal search
// stays push-optimal, the macro's pushes counted. Corral pruning keeps its argument too: the
// corral push it insists on is the macro's first.
#pragma once

#include "solver/PositionBoard.h"

#include <cstdint>
#include <vector>

class TTunnelMacro {
public:
  explicit TTunnelMacro(const TArena& arena);

  // Where the box on `from`, pushed in `direction` onto a free live cell with the other boxes on
  // the board, ends as one child; pushes gets the pushes it takes (1 when no macro applies).
  TCellId End(const TPositionBoard& board, TCellId from, int direction, int& pushes) const;

private:
  bool IsWalledAcross(TCellId cell, int direction) const { return WalledAcross[cell] >> (direction % 2) & 1; }

  const TArena& Arena;
  // By cell: bit 0 set when walls close it left and right (pushes up or down), bit 1 above and below.
  std::vector<std::uint8_t> WalledAcross;
};

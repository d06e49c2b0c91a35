// Corral pruning for both searches. A corral is a part of the board the vehicle
// cannot reach, fenced by boxes. When every push of its fence boxes goes into it and the
// vehicle can make each of them now, and some corral box must move in every solution, some
// solution goes on with a push of one of its boxes: the others can wait. The pushes before the
// first corral push of any solution leave the corral alone, so that push can come first, and a
// shortest solution stays as short.
#pragma once

#include "solver/PositionBoard.h"

#include <cstdint>
#include <vector>

class TCorralPruning {
public:
  explicit TCorralPruning(const TArena& arena);

  // With the boxes on the board and its last flood the vehicle's region: true when such a
  // corral exists, and then moveable[b] tells whether boxes[b] is one of its boxes (the
  // smallest such corral).
  bool Restrict(TPositionBoard& board, const TCellId* boxes, std::size_t boxCount,
                std::vector<bool>& moveable);
  // After Restrict has found one: whether a free cell lies inside that corral.
  bool IsInside(TCellId cell) const { return CorralOf[cell] >= 0 && Parent[CorralOf[cell]] == Chosen; }

private:
  int Root(int corral);
  bool IsPiCorral(const TPositionBoard& board, const TCellId* boxes, std::size_t boxCount, int root);

  const TArena& Arena;
  std::vector<TCellId> Targets; // the target cells
  std::vector<int> CorralOf;    // by cell: the free unreached area it belongs to, -1 for none
  std::vector<int> Parent;      // by area: union of areas that share a fence box, then its root
  std::vector<int> BoxCorral;   // by box index: its corral's root, -1 for none
  std::vector<int> BoxCorralAt; // by cell: the same for the box standing there
  int Chosen = -1;              // the root of the corral Restrict found
};

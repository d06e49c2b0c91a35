// Following a box along a corridor, one push at a time, while each push keeps the conditions
// that make stopping it gain nothing.
#include "solver/TunnelMacro.h"

TTunnelMacro::TTunnelMacro(const TArena& arena) : Arena(arena), WalledAcross(arena.Size(), 0) {
  for (TCellId cell = 0; cell < arena.Size(); ++cell)
    for (int axis = 0; axis < 2; ++axis) {
      const int side = axis + 1; // across pushes along the axis
      if (arena.Next[cell][side] == NoCell && arena.Next[cell][(side + 2) % DirectionCount] == NoCell)
        WalledAcross[cell] |= static_cast<std::uint8_t>(1 << axis);
    }
}

TCellId TTunnelMacro::End(const TPositionBoard& board, TCellId from, int direction, int& pushes) const {
  TCellId box = Arena.Next[from][direction];
  pushes = 1;
  if (!IsWalledAcross(from, direction) || !IsWalledAcross(box, direction)) return box;
  for (;;) {
    const TCellId ahead = Arena.Next[box][direction];
    if (Arena.Target[box] || ahead == NoCell || !IsWalledAcross(ahead, direction) || board.HasBox(ahead) ||
        !Arena.Live[ahead])
      return box;
    box = ahead;
    ++pushes;
  }
}

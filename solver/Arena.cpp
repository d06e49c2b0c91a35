// Building the arena: the vehicle's possible region, then the live cells found by pulling boxes
// back from every target.
#include "solver/Arena.h"

std::vector<bool> PossiblyReachable(const TLevel& level) {
  std::vector<bool> reached(level.Board.size(), false);
  if (level.Starts.empty()) return reached;
  std::vector<TPoint> stack{level.Starts.back()};
  reached[BoardIndex(level.Starts.back())] = true;
  while (!stack.empty()) {
    const TPoint cell = stack.back();
    stack.pop_back();
    for (int d = 0; d < DirectionCount; ++d) {
      const TPoint next = Neighbour(cell, d);
      if (!IsWalkableCode(CellAt(level.Board, next)) || reached[BoardIndex(next)]) continue;
      reached[BoardIndex(next)] = true;
      stack.push_back(next);
    }
  }
  return reached;
}

namespace {
// A box can stand on a live cell when some chain of pushes takes it to a target; found by
// pulling boxes back from every target (a pull needs two free cells behind the box).
void MarkLiveCells(TArena& arena) {
  arena.Live = arena.Target;
  std::vector<TCellId> stack;
  for (TCellId id = 0; id < arena.Size(); ++id)
    if (arena.Live[id]) stack.push_back(id);
  while (!stack.empty()) {
    const TCellId box = stack.back();
    stack.pop_back();
    for (int d = 0; d < DirectionCount; ++d) {
      const TCellId from = arena.Next[box][d];
      if (from == NoCell || arena.Live[from]) continue;
      if (arena.Next[from][d] == NoCell) continue;
      arena.Live[from] = true;
      stack.push_back(from);
    }
  }
}
} // namespace

TArena BuildArena(const TLevel& level) {
  TArena arena;
  const std::vector<bool> reachable = PossiblyReachable(level);
  arena.IdOfBoardIndex.assign(level.Board.size(), -1);
  for (int y = 0; y < BoardSize; ++y)
    for (int x = 0; x < BoardSize; ++x)
      if (reachable[BoardIndex({x, y})]) {
        arena.IdOfBoardIndex[BoardIndex({x, y})] = static_cast<int>(arena.Cells.size());
        arena.Cells.push_back({x, y});
      }
  for (TPoint cell : arena.Cells) {
    std::array<TCellId, DirectionCount> next;
    for (int d = 0; d < DirectionCount; ++d)
      next[d] = arena.Id(Neighbour(cell, d));
    arena.Next.push_back(next);
    const bool target = IsTargetCode(level.Board[BoardIndex(cell)]);
    arena.Target.push_back(target);
    arena.TargetCount += target;
  }
  MarkLiveCells(arena);
  return arena;
}

std::vector<bool> LiveSquares(const TLevel& level) {
  const TArena arena = BuildArena(level);
  std::vector<bool> live(level.Board.size(), false);
  for (std::size_t id = 0; id < arena.Size(); ++id)
    live[BoardIndex(arena.Cells[id])] = arena.Live[id];
  return live;
}

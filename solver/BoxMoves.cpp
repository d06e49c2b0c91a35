// The box move search: breadth first over the box's cell and the vehicle's side, one look at
// each region around each cell the box reaches, which settles every side in that region. One walk
// of the board without the box tells the cells where the rest of its area stays whole around the
// box, one region known without a flood; only the cells that cut an area are flooded.
#include "solver/BoxMoves.h"

TBoxMoveFinder::TBoxMoveFinder(const TArena& arena)
    : Arena(arena), Queued(arena.Size() * DirectionCount, 0), Done(arena.Size() * DirectionCount, 0),
      PushesTo(arena.Size() * DirectionCount, 0), Splits(arena) {}

void TBoxMoveFinder::Queue(std::uint32_t state, int pushes) {
  if (Queued[state] == Stamp) return;
  Queued[state] = Stamp;
  PushesTo[state] = pushes;
  Order.push_back(state);
}

template <class TCanStand>
void TBoxMoveFinder::QueuePushesFrom(const TPositionBoard& board, TCellId box, int pushes,
                                     TCanStand canStand) {
  for (int d = 0; d < DirectionCount; ++d) {
    const TCellId ahead = Arena.Next[box][d], behind = Arena.Next[box][OppositeDirection(d)];
    if (ahead != NoCell && behind != NoCell && canStand(behind) && !board.HasBox(ahead) && Arena.Live[ahead])
      Queue(ahead * DirectionCount + static_cast<std::uint32_t>(OppositeDirection(d)), pushes + 1);
  }
}

const std::vector<TBoxMove>& TBoxMoveFinder::Find(TPositionBoard& board, TDeadlocks& deadlocks, TCellId from,
                                                  const std::vector<std::uint8_t>& canStand, bool freezeTest,
                                                  bool countAreas) {
  ++Stamp;
  Order.clear();
  Moves.clear();
  QueuePushesFrom(board, from, 0, [&canStand](TCellId cell) { return canStand[cell] != 0; });
  if (Order.empty()) return Moves;
  board.TakeBox(from);
  Splits.Find(board);
  board.PutBox(from);
  TCellId boxAt = from;
  for (std::size_t i = 0; i < Order.size(); ++i) {
    const std::uint32_t state = Order[i];
    if (Done[state] == Stamp) continue;
    const TCellId box = static_cast<TCellId>(state / DirectionCount);
    board.MoveBox(boxAt, box);
    boxAt = box;
    // A box on a cell that leaves its area whole has the rest of the area around it as one region,
    // and needs no flood.
    const bool whole = Splits.LeavesAreaWhole(box);
    const TCellId vehicle =
        whole ? Splits.SmallestBesides(box) : board.Flood(Arena.Next[box][state % DirectionCount]);
    const auto reached = [&board, whole](TCellId cell) {
      return whole ? !board.HasBox(cell) : board.Reached(cell);
    };
    for (int side = 0; side < DirectionCount; ++side) {
      const TCellId cell = Arena.Next[box][side];
      if (cell != NoCell && reached(cell)) Done[box * DirectionCount + side] = Stamp;
    }
    if (box == from) { // back where it was, with the vehicle elsewhere: not a move of its own
      QueuePushesFrom(board, box, PushesTo[state], reached);
      continue;
    }
    const bool dead = freezeTest ? deadlocks.IsFreezeDeadlockAt(box) : deadlocks.IsFrozenSquareAt(box);
    if (dead) continue;
    const bool frozeBox = freezeTest && deadlocks.WasFrozen();
    QueuePushesFrom(board, box, PushesTo[state], reached);
    const int areas = countAreas ? Splits.AreasWithBoxOn(box) - 1 : 0; // all but the vehicle's
    Moves.push_back({box, vehicle, PushesTo[state], frozeBox, areas});
  }
  board.MoveBox(boxAt, from);
  return Moves;
}

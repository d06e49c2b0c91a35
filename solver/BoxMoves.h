// Box moves: every place that pushes of one box alone take it to, the other boxes standing still,
// each with the vehicle's region there. A search whose children are box moves reaches the
// positions a search over single pushes reaches, without storing the steps between; its weight
// counts moves of a box, not pushes, so a box taken across the level costs one step.
// Every single push is a move of one push, so the moves keep every way to a solution the pushes
// keep, corral pruning's choice of boxes included: a search over moves that runs dry proves the
// level unsolvable. The moves of a box only add positions its further pushes reach.
#pragma once

#include "solver/AreaSplits.h"
#include "solver/Deadlocks.h"
#include "solver/PositionBoard.h"

#include <cstdint>
#include <vector>

struct TBoxMove {
  TCellId To;             // the box's new cell
  TCellId Vehicle;        // the vehicle's normalised cell there
  int Pushes;             // the fewest pushes of the box that reach this cell and region
  bool FrozeBox;          // the box stands frozen on a target there
  int UnreachedAreas = 0; // free areas the vehicle cannot reach there, when counted
};

class TBoxMoveFinder {
public:
  explicit TBoxMoveFinder(const TArena& arena);

  // With the position laid out on the board and canStand marking the parent's region: every cell
  // and region pushes of the box on `from` reach, fewest pushes first. Its own cell is left out:
  // a box taken back there by a move is taken there by two.
  // A place where the pushed box ends in a freeze deadlock (with freezeTest off, a frozen 2x2
  // block) is neither given nor gone on from, as the box can move no further. The board is as it
  // was afterwards, its flood marks aside.
  const std::vector<TBoxMove>& Find(TPositionBoard& board, TDeadlocks& deadlocks, TCellId from,
                                    const std::vector<std::uint8_t>& canStand, bool freezeTest,
                                    bool countAreas);

private:
  // A state is the box's cell times DirectionCount plus the side of the box the vehicle stands on.
  void Queue(std::uint32_t state, int pushes);
  // Queues the states one more push of the box reaches, the vehicle standing where canStand(cell)
  // says: in the parent's region for the first push, in the last flood's after.
  template <class TCanStand>
  void QueuePushesFrom(const TPositionBoard& board, TCellId box, int pushes, TCanStand canStand);

  const TArena& Arena;
  std::vector<std::uint32_t> Queued; // by state: Stamp once queued
  std::vector<std::uint32_t> Done;   // by state: Stamp once its region was taken
  std::vector<int> PushesTo;         // by state, once queued
  std::vector<std::uint32_t> Order;  // the queue
  std::uint32_t Stamp = 0;
  std::vector<TBoxMove> Moves;
  TAreaSplits Splits; // the free areas with the box taken off its cell
};

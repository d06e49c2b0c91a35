// The region the vehicle could ever reach, numbered compactly, with each cell's neighbours, its
// target flag and whether a box on it can still reach a target (a live cell).
#pragma once

#include "game/Level.h"

#include <array>
#include <cstdint>
#include <vector>

using TCellId = std::uint16_t; // a walkable cell of the reachable region
constexpr TCellId NoCell = 0xFFFF;

struct TArena {
  std::vector<TPoint> Cells;
  std::vector<std::array<TCellId, DirectionCount>> Next;
  std::vector<bool> Target;
  std::vector<bool> Live; // a box here can still reach some target
  std::vector<int> IdOfBoardIndex;
  int TargetCount = 0;

  TCellId Id(TPoint cell) const {
    if (!IsOnBoard(cell)) return NoCell;
    const int id = IdOfBoardIndex[BoardIndex(cell)];
    return id < 0 ? NoCell : static_cast<TCellId>(id);
  }
  std::size_t Size() const { return Cells.size(); }
};

// Cells the vehicle could ever stand on: every walkable cell connected to the start, boxes
// counted as passable because they can be pushed aside. Indexed by BoardIndex.
std::vector<bool> PossiblyReachable(const TLevel& level);

TArena BuildArena(const TLevel& level);

// Cells from which a box can still reach some target, indexed by BoardIndex.
std::vector<bool> LiveSquares(const TLevel& level);

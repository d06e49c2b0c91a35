// What both solvers search over: the vehicle's region numbered compactly, positions (sorted box
// cells and the vehicle's normalised cell) kept in a flat store, and the board of one position
// with the vehicle's flood and the deadlock tests on it.
#pragma once

#include "Level.h"
#include "Solver.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

using TCellId = std::uint16_t; // a walkable cell of the reachable region
constexpr TCellId NoCell = 0xFFFF;

// The region the vehicle could ever reach, numbered compactly, with neighbours and flags.
struct TArena {
  std::vector<TPoint> Cells;
  std::vector<std::array<TCellId, DirectionCount>> Next;
  std::vector<bool> Target;
  std::vector<bool> Live; // a box here can still reach some target
  std::vector<int> IdOfBoardIndex;

  TCellId Id(TPoint cell) const {
    if (!IsOnBoard(cell)) return NoCell;
    const int id = IdOfBoardIndex[BoardIndex(cell)];
    return id < 0 ? NoCell : static_cast<TCellId>(id);
  }
  std::size_t Size() const { return Cells.size(); }
};

TArena BuildArena(const TLevel& level);

// The flat store of positions with an open-addressing index over it.
class TPositionStore {
public:
  explicit TPositionStore(std::size_t width);

  std::size_t Size() const { return Parents.size(); }
  const TCellId* Key(std::size_t id) const { return &Keys[id * Width]; }
  std::uint32_t Parent(std::size_t id) const { return Parents[id]; }
  // The bytes held once the next insertion has grown what it must.
  std::size_t BytesAfterGrowth() const;
  // The bytes held at most after more insertions, should every array double once on the way.
  std::size_t BytesWith(std::size_t more) const;
  // Adds the position unless known; false when it was known.
  bool Insert(const TCellId* key, std::uint32_t parent);

private:
  std::size_t Hash(const TCellId* key) const;
  void Grow();

  std::size_t Width; // box cells, then the normalised vehicle cell
  std::vector<TCellId> Keys;
  std::vector<std::uint32_t> Parents;
  std::vector<std::uint32_t> Slots; // position id + 1, 0 for a free slot
};

// One position laid out on the arena: which cells hold boxes, where the vehicle can walk.
class TPositionBoard {
public:
  TPositionBoard(const TArena& arena, std::size_t boxCount);

  // Marks the cells the vehicle reaches from start without pushing; returns the smallest.
  TCellId Flood(TCellId start);
  bool Reached(TCellId cell) const { return Seen[cell] == Stamp; }

  void PlaceBoxes(const TCellId* boxes, bool on);
  void MoveBox(TCellId from, TCellId to) {
    Occupied[from] = false;
    Occupied[to] = true;
  }
  bool HasBox(TCellId cell) const { return Occupied[cell] != 0; }

  // A 2x2 block of walls and boxes with a box off its target can never move again.
  bool IsFrozenSquareAt(TCellId box) const;
  // The box can never move again, nor some box that holds it, and one of them is off its
  // target: blocked on both axes by walls, by dead cells on both sides, or by frozen boxes.
  bool IsFreezeDeadlockAt(TCellId box);
  bool AllOnTargets(const TCellId* boxes) const;

  const TArena& Arena;
  std::size_t BoxCount;

private:
  bool IsFrozen(TCellId box);
  bool IsBlockedAlong(TCellId box, int direction);

  std::vector<std::uint8_t> Occupied;
  std::vector<std::uint8_t> Fixed; // boxes taken as walls while their freeze is being decided
  std::vector<TCellId> FrozenBoxes;
  std::vector<std::uint32_t> Seen;
  std::uint32_t Stamp = 0;
  std::vector<TCellId> Stack;
};

// The pushes between the start position and the stored position last, by their parents.
std::vector<TPush> PushesAlong(const TArena& arena, const TPositionStore& store, std::uint32_t last,
                               std::size_t boxCount);

double SecondsSince(std::chrono::steady_clock::time_point start);

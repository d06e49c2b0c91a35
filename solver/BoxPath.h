// Moving one box to a chosen cell while the other boxes stay where they are: the fewest pushes
// of that box alone, found breadth-first over the box's cell and the side the vehicle stands on.
#pragma once

#include "solver/PositionBoard.h"
#include "solver/Solver.h"

#include <cstdint>
#include <vector>

class TBoxPathFinder {
public:
  explicit TBoxPathFinder(const TArena& arena);

  // With every box on the board, this one on `from`, and the vehicle on `vehicle`: whether pushes
  // of this box alone take it onto `to` through live cells (and, when `within` is given, cells
  // it marks). When they do, pushes (if given) gets the fewest of them and vehicleAfter (if
  // given) the cell the vehicle ends on. With endIn given, the vehicle must end where it can walk
  // to endIn. The board is as it was afterwards, its flood marks aside.
  bool Find(TPositionBoard& board, TCellId from, TCellId to, TCellId vehicle,
            std::vector<TPush>* pushes = nullptr, TCellId* vehicleAfter = nullptr,
            const std::vector<bool>* within = nullptr, TCellId endIn = NoCell);

private:
  // A state is the box's cell times DirectionCount plus the side of the box the vehicle stands on.
  static constexpr std::uint32_t NoState = 0xFFFFFFFFu;
  void Queue(std::uint32_t state, std::uint32_t came);
  void ReadPath(std::uint32_t last, std::vector<TPush>* pushes, TCellId* vehicleAfter) const;

  const TArena& Arena;
  std::vector<std::uint32_t> Queued; // by state: Stamp once queued
  std::vector<std::uint32_t> Done;   // by state: Stamp once its region's pushes were tried
  std::vector<std::uint32_t> Came;   // by state: the state it was pushed from, NoState for a first
  std::vector<std::uint32_t> Order;  // the queue
  std::uint32_t Stamp = 0;
};

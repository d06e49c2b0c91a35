// Building a distance table: pulls back from every target, around the frozen boxes.
#include "solver/DistanceTable.h"

#include <algorithm>

// Searches breadth-first backwards from the target. A cell gets its distance once, when it joins
// the queue, and the queue runs in order of distance, so the first value found is the smallest.
// The target itself is not checked against `wall`.
std::vector<int> PushDistancesTo(const TArena& arena, TCellId target, const std::vector<std::uint8_t>& wall) {
  std::vector<int> distance(arena.Size(), Unreachable);
  std::vector<TCellId> queue{target};
  distance[target] = 0;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const TCellId box = queue[i];
    for (int d = 0; d < DirectionCount; ++d) {
      const TCellId from = arena.Next[box][d]; // pulled here from box, the vehicle one further
      if (from == NoCell || wall[from] || distance[from] != Unreachable) continue;
      // The forward push runs against d, so the vehicle must fit on the far side of `from`. With d
      // = 1 (right) and the box at X 5, `from` is X 6 and the vehicle stands at X 7, driving left.
      const TCellId vehicle = arena.Next[from][d];
      if (vehicle == NoCell || wall[vehicle]) continue;
      distance[from] = distance[box] + 1;
      queue.push_back(from);
    }
  }
  return distance;
}

std::vector<int> PushDistancesTo(const TArena& arena, TCellId target) {
  return PushDistancesTo(arena, target, std::vector<std::uint8_t>(arena.Size(), 0));
}

TDistanceTable::TDistanceTable(const TArena& arena, const std::vector<TCellId>& frozen)
    : TargetCount(static_cast<std::size_t>(arena.TargetCount)) {
  std::vector<std::uint8_t> wall(arena.Size(), 0);
  for (TCellId cell : frozen)
    wall[cell] = 1;
  Distance.assign(arena.Size() * TargetCount, Unreachable);
  std::size_t column = 0;
  for (TCellId id = 0; id < arena.Size(); ++id) {
    if (!arena.Target[id]) continue;
    if (wall[id]) {
      // The rest of this column stays Unreachable, so no other box can be matched to this target
      // at a finite cost.
      Distance[id * TargetCount + column] = 0; // its frozen box stays
    } else {
      const std::vector<int> toTarget = PushDistancesTo(arena, id, wall);
      for (TCellId cell = 0; cell < arena.Size(); ++cell)
        Distance[cell * TargetCount + column] = toTarget[cell];
    }
    // Columns follow cell order and frozen targets keep theirs, so a column means the same target
    // in every table of one arena.
    ++column;
  }
  CheapestStart.push_back(0);
  for (TCellId cell = 0; cell < arena.Size(); ++cell) {
    const int* costs = CostsFrom(cell);
    // A cell cut off from every target has Unreachable as its least cost and therefore lists them
    // all; a list is empty only when the arena has no targets.
    const int least = TargetCount == 0 ? Unreachable : *std::min_element(costs, costs + TargetCount);
    for (std::size_t t = 0; t < TargetCount; ++t)
      if (costs[t] == least) Cheapest.push_back(static_cast<std::uint16_t>(t));
    CheapestStart.push_back(Cheapest.size());
  }
}

// Every cell may list every target among its cheapest; a pull-back needs its distances, its
// queue and the wall marks.
std::size_t TDistanceTable::MostBytes(const TArena& arena) {
  const std::size_t cells = arena.Size(), targets = static_cast<std::size_t>(arena.TargetCount);
  const std::size_t kept =
      cells * targets * (sizeof(int) + sizeof(std::uint16_t)) + (cells + 1) * sizeof(std::size_t);
  const std::size_t whileMade = cells * (sizeof(int) + sizeof(TCellId) + sizeof(std::uint8_t));
  return kept + whileMade;
}

// Breadth-first search over pushes with dead-cell, freeze and corral pruning: positions are
// expanded in the order they were stored, so the first solved position lies fewest pushes from
// the start. Corral pruning keeps that true: the corral push it insists on can always be made
// first in some shortest solution, since the pushes before it leave the corral alone.
#include "PushSearches.h"

#include "CorralPruning.h"

#include <algorithm>

namespace {
constexpr std::size_t TimeCheckEvery = 1024; // expansions between looks at the clock
} // namespace

TSolveResult SearchPushOptimal(const TArena& arena, const std::vector<TCellId>& start,
                               const TSolveLimits& limits) {
  const auto started = std::chrono::steady_clock::now();
  TSolveResult result;
  const std::size_t width = start.size();
  const std::size_t boxCount = width - 1;
  TPositionStore store(width);
  const auto finish = [&](TSolveStatus status, std::string reason) {
    result.Status = status;
    result.Reason = std::move(reason);
    result.Positions = store.Size();
    result.Seconds = SecondsSince(started);
    return result;
  };
  TPositionBoard board(arena, boxCount);
  store.Insert(start.data(), 0);
  std::vector<TCellId> key(width), child(width);
  std::vector<bool> canStand(arena.Size());
  TCorralPruning corrals(arena);
  std::vector<bool> moveable;
  for (std::size_t current = 0; current < store.Size(); ++current) {
    if (current % TimeCheckEvery == 0 && SecondsSince(started) > limits.MaxSeconds)
      return finish(TSolveStatus::Unknown, "time limit reached");
    std::copy(store.Key(current), store.Key(current) + width, key.begin());
    const bool restricted =
        LayOutPosition(board, corrals, limits.Pruning.Corrals, key.data(), boxCount, canStand, moveable);
    for (std::size_t b = 0; b < boxCount; ++b)
      for (int d = 0; d < DirectionCount && (!restricted || moveable[b]); ++d) {
        const TCellId box = key[b];
        const TCellId behind = arena.Next[box][OppositeDirection(d)];
        const TCellId ahead = arena.Next[box][d];
        if (behind == NoCell || ahead == NoCell || !canStand[behind]) continue;
        if (board.HasBox(ahead) || !arena.Live[ahead]) continue;
        std::copy(key.begin(), key.begin() + boxCount, child.begin());
        child[b] = ahead;
        std::sort(child.begin(), child.begin() + boxCount);
        board.MoveBox(box, ahead);
        const bool dead =
            limits.Pruning.FrozenBoxes ? board.IsFreezeDeadlockAt(ahead) : board.IsFrozenSquareAt(ahead);
        if (!dead) child[boxCount] = board.Flood(box);
        board.MoveBox(ahead, box);
        if (dead) continue;
        if (store.BytesAfterGrowth() > limits.MaxMemoryBytes)
          return finish(TSolveStatus::Unknown, "memory limit reached");
        if (!store.Insert(child.data(), static_cast<std::uint32_t>(current))) continue;
        if (board.AllOnTargets(child.data())) {
          result.Pushes = PushesAlong(arena, store, static_cast<std::uint32_t>(store.Size() - 1), boxCount);
          result.PushOptimal = true;
          return finish(TSolveStatus::Solved, "");
        }
      }
    board.PlaceBoxes(key.data(), false);
  }
  return finish(TSolveStatus::Unsolvable, "every position reachable by pushes was searched");
}

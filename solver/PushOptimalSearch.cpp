// Breadth-first search over pushes with dead-cell, freeze and corral pruning: positions are
// expanded in the order they were stored, so the first solved position lies fewest pushes from
// the start. Corral pruning keeps that true: the corral push it insists on can always be made
// first in some shortest solution, since the pushes before it leave the corral alone.
#include "PushOptimalSearch.h"

#include "Clock.h"
#include "PositionStore.h"
#include "PushGenerator.h"
#include "SolutionPath.h"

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
  TPushGenerator pushes(arena, boxCount, limits.Pruning);
  store.Insert(start.data(), 0);
  std::vector<TCellId> key(width);
  for (std::size_t current = 0; current < store.Size(); ++current) {
    if (current % TimeCheckEvery == 0 && SecondsSince(started) > limits.MaxSeconds)
      return finish(TSolveStatus::Unknown, "time limit reached");
    std::copy(store.Key(current), store.Key(current) + width, key.begin());
    const std::vector<TChildPush>& children = pushes.Expand(key.data());
    for (std::size_t i = 0; i < children.size(); ++i) {
      TMemoryTally tally;
      store.Tally(tally, 1);
      if (tally.Peak() > limits.MaxMemoryBytes) return finish(TSolveStatus::Unknown, "memory limit reached");
      if (!store.Insert(pushes.ChildKey(i), static_cast<std::uint32_t>(current))) continue;
      if (children[i].Solved) {
        result.Pushes = PushesAlong(arena, store, static_cast<std::uint32_t>(store.Size() - 1), boxCount);
        result.PushOptimal = true;
        return finish(TSolveStatus::Solved, "");
      }
    }
  }
  return finish(TSolveStatus::Unsolvable, "every position reachable by pushes was searched");
}

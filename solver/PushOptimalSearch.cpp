// A* over pushes with the assignment bound, which never overestimates the pushes left and falls
// by at most one a push (one box moves one cell), so the first solved position taken from the
// queue lies fewest pushes from the start; a tunnel macro's child counts all its pushes, and
// the bound falls by at most that many. Positions wait in buckets by pushes made plus bound,
// the deepest first among equals. Dead-cell, freeze and corral pruning keep that true: the
// corral push it insists on can always be made first in some shortest solution, since the pushes
// before it leave the corral alone.
#include "solver/PushOptimalSearch.h"

#include "solver/BoundTables.h"
#include "solver/LowerBound.h"
#include "solver/PositionStore.h"
#include "solver/PushGenerator.h"
#include "solver/SearchBudget.h"
#include "solver/SolutionPath.h"

namespace {
constexpr std::size_t ExpansionsPerLook = 16; // expansions between looks at the clock

// Everything one search holds, with the bytes it may reach during an expansion.
struct TOptimalState {
  TOptimalState(const TArena& arena, const std::vector<TCellId>& start, const TPruning& pruning)
      : Arena(arena), Width(start.size()), BoxCount(Width - 1),
        Store(KeyPackingFor(arena, start, pruning.PackedKeys)), LowerBound(arena, BoxCount, pruning.Matching),
        Pushes(arena, BoxCount, pruning), Key(Width) {}

  void Open(std::uint32_t id, int bound, int pushesMade) {
    const std::size_t f = static_cast<std::size_t>(pushesMade + bound);
    if (f >= Buckets.size()) Buckets.resize(f + 1);
    Buckets[f].push_back(id);
  }

  // What the arrays hold, and the most they hold at any moment of the next expansion.
  TMemoryTally MemoryOfExpansion() const {
    const std::size_t more = BoxCount * DirectionCount;
    TMemoryTally tally;
    Store.Tally(tally, more);
    tally.Add(PushesMade, more);
    tally.Add(Expanded, more);
    Tables.Tally(tally, more);
    for (std::size_t f = Lowest; f < Buckets.size(); ++f) // any of them may take the children
      tally.Add(Buckets[f], more);
    return tally;
  }

  // The position to expand next, laid out in Key: whether its boxes all stand on targets.
  bool IsSolved(std::uint32_t id) {
    Store.Key(id, Key.data());
    for (std::size_t b = 0; b < BoxCount; ++b)
      if (!Arena.Target[Key[b]]) return false;
    return true;
  }

  // Stores or shortens the way to every child of the position laid out in Key. A child without
  // an assignment is stored as a deadlock: its table is its own, or a weaker one that has no
  // assignment either, so it has none whatever way it is reached.
  void Expand(std::uint32_t current) {
    const std::vector<TChildPush>& children = Pushes.Expand(Key.data());
    bool parentBound = false; // worked out for the first child that needs a bound
    // The children's index slots are fetched all at once, so their lookups wait less.
    for (std::size_t i = 0; i < children.size(); ++i)
      Store.Prefetch(Pushes.ChildKey(i));
    for (std::size_t i = 0; i < children.size(); ++i) {
      const std::uint32_t id = Store.Find(Pushes.ChildKey(i));
      if (id == TPositionStore::Deadlock) continue;
      const bool known = id != TPositionStore::Unknown;
      const int pushesMade = PushesMade[current] + children[i].Pushes;
      if (known && (Expanded[id] || PushesMade[id] <= pushesMade)) continue;
      if (!parentBound) {
        LowerBound.OfParent(Key.data(), BoxCount, Tables[current]);
        parentBound = true;
      }
      const std::uint32_t table = known ? Tables[id] : Tables.ChildTable(children[i], i, current);
      const int bound = LowerBound.OfPushedChild(Key.data(), BoxCount, children[i].Box, children[i].To, table,
                                                 children[i].Pushes);
      if (known) {
        Store.SetParent(id, current);
        PushesMade[id] = static_cast<std::uint16_t>(pushesMade);
        if (bound < Unreachable) Open(id, bound, pushesMade);
      } else if (bound >= Unreachable) {
        Store.AddDeadlock();
      } else {
        Open(Store.Add(current), bound, pushesMade);
        PushesMade.push_back(static_cast<std::uint16_t>(pushesMade));
        Expanded.push_back(false);
        Tables.Add(table);
      }
    }
  }

  const TArena& Arena;
  std::size_t Width, BoxCount;
  TPositionStore Store;
  TLowerBound LowerBound;
  TPushGenerator Pushes;
  std::vector<std::uint16_t> PushesMade;           // by position: the fewest pushes found to it
  std::vector<bool> Expanded;                      // by position
  TBoundTables Tables{LowerBound, Pushes};         // by position: the bound's table
  std::vector<std::vector<std::uint32_t>> Buckets; // by pushes made plus bound: open positions
  std::size_t Lowest = 0; // the bucket being emptied: those below are empty and let go
  std::vector<TCellId> Key;
};
} // namespace

TSolveResult SearchPushOptimal(const TArena& arena, const std::vector<TCellId>& start,
                               const TSolveLimits& limits) {
  TSearchBudget budget(limits, ExpansionsPerLook);
  TOptimalState state(arena, start, limits.Pruning);
  TSolveResult result;
  const auto finish = [&](TSolveStatus status, std::string reason) {
    return budget.Finish(result, status, std::move(reason), state.Store.Stored());
  };
  state.Store.FindOrAdd(start.data(), 0);
  state.PushesMade.push_back(0);
  state.Expanded.push_back(false);
  state.Tables.AddStart(start.data());
  const int bound = state.LowerBound.Of(start.data(), state.BoxCount, state.Tables[0]);
  if (bound >= Unreachable)
    return finish(TSolveStatus::Unsolvable, "the boxes cannot each reach a target of their own");
  state.Open(0, bound, 0);
  // A child's bound is at least its parent's less one, so no child falls below the bucket being
  // emptied, and an emptied bucket is let go for good.
  for (std::size_t f = 0; f < state.Buckets.size(); ++f) {
    state.Lowest = f;
    while (!state.Buckets[f].empty()) {
      const std::uint32_t current = state.Buckets[f].back();
      state.Buckets[f].pop_back();
      if (state.Expanded[current]) continue;
      state.Expanded[current] = true;
      if (state.IsSolved(current)) {
        result.Pushes = PushesAlong(arena, state.Store, current, state.BoxCount);
        result.PushOptimal = true;
        return finish(TSolveStatus::Solved, "");
      }
      if (const char* stop = budget.StopBeforeExpansion(state.MemoryOfExpansion(), state.Tables))
        return finish(TSolveStatus::Unknown, stop);
      state.Expand(current);
    }
    std::vector<std::uint32_t>().swap(state.Buckets[f]);
  }
  return finish(TSolveStatus::Unsolvable, "every position reachable by pushes was searched");
}

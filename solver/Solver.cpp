// The solver's entry: the checks that settle a level before any search, then the searches the
// limits name, sharing out the time and memory between them.
#include "Solver.h"

#include "AnySolutionSearch.h"
#include "Clock.h"
#include "PositionBoard.h"
#include "PushOptimalSearch.h"

#include <algorithm>

namespace {
// Shares of the whole time: the any-solution search's first run, which on most levels needs a
// small part of it, then the push-optimal search's while no solution is known. Guided by the
// same bound, the push-optimal search solves most levels that defeat the first run (measured on
// a public collection), so it gets the larger share and the any-solution search the rest. On
// that collection at 10 s, the levels only the any-solution search solves took it under 1 s,
// and the hardest one the push-optimal search solves took it 6 to 8 s.
constexpr double AnyFirstShare = 0.1;
constexpr double OptimalShare = 0.8;

// The start position, or a reason the level is unsolvable (or cannot be searched) before any
// search.
struct TStart {
  std::vector<TCellId> Key; // sorted box cells, then the vehicle's normalised cell
  TSolveStatus Status = TSolveStatus::Unknown;
  std::string Reason; // set when the level is settled before any search
};

TStart StartOf(const TLevel& level, const TArena& arena) {
  TStart start;
  if (level.Starts.empty()) {
    start.Reason = "no start cell";
    return start;
  }
  int targets = 0;
  for (TCellId id = 0; id < arena.Size(); ++id) {
    if (IsBoxCode(level.Board[BoardIndex(arena.Cells[id])])) start.Key.push_back(id);
    targets += arena.Target[id];
  }
  start.Status = TSolveStatus::Unsolvable;
  for (int i = 0; i < BoardSize * BoardSize; ++i)
    if (level.Board[i] == CellBox && arena.IdOfBoardIndex[i] < 0) {
      start.Reason = "a box off its target lies where the vehicle cannot reach";
      return start;
    }
  if (static_cast<int>(start.Key.size()) > targets) {
    start.Reason = "more boxes than targets";
    return start;
  }
  for (TCellId box : start.Key)
    if (!arena.Live[box]) {
      start.Reason = "a box stands where it can never reach a target";
      return start;
    }
  TPositionBoard board(arena, start.Key.size());
  board.PlaceBoxes(start.Key.data(), true);
  const bool solved = board.AllOnTargets(start.Key.data());
  start.Key.push_back(board.Flood(arena.Id(level.Starts.back())));
  start.Status = solved ? TSolveStatus::Solved : TSolveStatus::Unknown;
  return start;
}

TSolveLimits WithLimits(TSolveLimits limits, double seconds, std::size_t bytes) {
  limits.MaxSeconds = std::max(0.0, seconds);
  limits.MaxMemoryBytes = bytes;
  return limits;
}

// The any-solution search first, for a share of the time; when it has found a solution the
// push-optimal search gets the rest to prove the fewest pushes, otherwise a share, and the
// any-solution search goes on where it stopped with what time is left. Memory is shared:
// the paused any-solution search keeps its store while the push-optimal one runs.
TSolveResult SearchBoth(const TArena& arena, const std::vector<TCellId>& start, const TSolveLimits& limits) {
  const auto started = std::chrono::steady_clock::now();
  const auto until = [&](double share) { return limits.MaxSeconds * share - SecondsSince(started); };
  TAnySolutionSearch anySearch(arena, start, limits.Pruning);
  TSolveResult any = anySearch.Run(until(AnyFirstShare), limits.MaxMemoryBytes);
  if (any.Status == TSolveStatus::Unsolvable) return any;
  const std::size_t held = std::min(anySearch.Bytes(), limits.MaxMemoryBytes);
  const double optimalUntil = any.Status == TSolveStatus::Solved ? 1 : AnyFirstShare + OptimalShare;
  TSolveResult optimal =
      SearchPushOptimal(arena, start, WithLimits(limits, until(optimalUntil), limits.MaxMemoryBytes - held));
  if (optimal.Status != TSolveStatus::Unknown) {
    optimal.Positions += any.Positions;
    return optimal;
  }
  if (any.Status == TSolveStatus::Unknown) any = anySearch.Run(until(1), limits.MaxMemoryBytes);
  if (any.Status == TSolveStatus::Unknown)
    any.Reason = "any-solution search: " + any.Reason + "; push-optimal search: " + optimal.Reason;
  any.Positions += optimal.Positions;
  return any;
}
} // namespace

TSolveResult SolveLevel(const TLevel& level, const TSolveLimits& limits) {
  const auto started = std::chrono::steady_clock::now();
  const TArena arena = BuildArena(level);
  const TStart start = StartOf(level, arena);
  TSolveResult result;
  if (start.Status == TSolveStatus::Unknown && start.Reason.empty()) {
    if (limits.Search == TSearchKind::PushOptimal)
      result = SearchPushOptimal(arena, start.Key, limits);
    else if (limits.Search == TSearchKind::AnySolution)
      result = SearchAnySolution(arena, start.Key, limits);
    else
      result = SearchBoth(arena, start.Key, limits);
  } else {
    result.Status = start.Status;
    result.Reason = start.Reason;
    result.PushOptimal = start.Status == TSolveStatus::Solved;
    result.Positions = start.Status == TSolveStatus::Solved ? 1 : 0;
  }
  result.Seconds = SecondsSince(started);
  return result;
}

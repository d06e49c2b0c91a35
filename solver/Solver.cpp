// The solver's entry: the checks that settle a level before any search, then the searches the
// limits name, sharing out the time and memory between them.
#include "solver/Solver.h"

#include "solver/AnySolutionSearch.h"
#include "solver/Clock.h"
#include "solver/PositionBoard.h"
#include "solver/PushOptimalSearch.h"

#include <algorithm>
#include <atomic>
#include <future>

namespace {
// The two searches run side by side, the push-optimal one for the whole time. The any-solution
// search runs in phases, each afresh from the start, until one settles the level or the time is
// up: mixed for a share of the time, which on most small levels is plenty; then by box moves in
// feature cells for a short share, which solves many large levels at once, some of which the
// single pushes never solve, but falls behind on small ones; then by feature cells, which solves
// the larger levels far more often, for most of the time; then by box moves again, afresh for the
// rest of the time, for the levels their first share was too short for; then, should a phase
// have filled the memory before the time was up, the weighted queue alone, which holds the least
// a position. The first share of box moves is short, so that a level the feature cells solve
// takes at most half as long again as it would without it.
// Memory is shared out between the two searches: the push-optimal search's store is the one that
// grows fastest.
struct TAnyPhase {
  TAnySearchOrder Order;
  double TimeShare; // of the whole time, which each phase's clock counts from the start
};
constexpr TAnyPhase AnyPhases[] = {{TAnySearchOrder::Mixed, 0.1},
                                   {TAnySearchOrder::BoxMoves, 0.15},
                                   {TAnySearchOrder::Features, 0.75},
                                   {TAnySearchOrder::BoxMoves, 1},
                                   {TAnySearchOrder::Weighted, 1}};
constexpr double OptimalMemoryShare = 0.6;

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

// The any-solution search's phases within the memory given; each stops once the push-optimal
// search has settled the level.
TSolveResult SearchAnyInTurn(const TArena& arena, const std::vector<TCellId>& start, TSolveLimits limits) {
  const double seconds = limits.MaxSeconds;
  TSolveResult result;
  std::size_t positions = 0;
  for (const TAnyPhase& phase : AnyPhases) {
    limits.MaxSeconds = seconds * phase.TimeShare;
    limits.AnyOrder = phase.Order;
    result = SearchAnySolution(arena, start, limits); // each phase's store is let go on return
    positions += result.Positions;
    if (result.Status != TSolveStatus::Unknown || limits.SettledElsewhere()) break;
  }
  result.Positions = positions;
  return result;
}

// One answer from the two searches': the push-optimal search's when it settled the level, else
// the any-solution search's solution or proof, else why neither could answer.
TSolveResult Merged(TSolveResult any, TSolveResult optimal) {
  const std::size_t positions = any.Positions + optimal.Positions;
  TSolveResult result;
  if (optimal.Status != TSolveStatus::Unknown) {
    result = std::move(optimal);
  } else if (any.Status != TSolveStatus::Unknown) {
    result = std::move(any);
  } else {
    result = any;
    result.Reason = "any-solution search: " + any.Reason + "; push-optimal search: " + optimal.Reason;
  }
  result.Positions = positions;
  return result;
}

// The push-optimal search on a thread of its own beside the any-solution search, each for the
// whole time. Whichever settles the level first (a push-optimal solution, or a proof that there
// is none) stops the other; a solution of unproven length leaves the push-optimal search to try
// to prove the fewest pushes. A search that ends without settling the level, its memory let go,
// hands its share to the other: on a large level the push-optimal search fills its share long
// before the time is up, and the any-solution search can go on much further with it.
TSolveResult SearchBoth(const TArena& arena, const std::vector<TCellId>& start, const TSolveLimits& limits) {
  std::atomic<bool> settled{false};
  std::atomic<std::size_t> givenUpByOptimal{0}, givenUpByAny{0};
  TSolveLimits optimalLimits = limits, anyLimits = limits;
  optimalLimits.Settled = anyLimits.Settled = &settled;
  optimalLimits.MemoryGivenUp = &givenUpByAny;
  anyLimits.MemoryGivenUp = &givenUpByOptimal;
  const double memoryBytes = static_cast<double>(limits.MaxMemoryBytes);
  optimalLimits.MaxMemoryBytes = static_cast<std::size_t>(memoryBytes * OptimalMemoryShare);
  anyLimits.MaxMemoryBytes = limits.MaxMemoryBytes - optimalLimits.MaxMemoryBytes;
  std::future<TSolveResult> optimal = std::async(std::launch::async, [&] {
    TSolveResult result = SearchPushOptimal(arena, start, optimalLimits); // its store is let go on return
    if (result.Status != TSolveStatus::Unknown)
      settled = true;
    else
      givenUpByOptimal = optimalLimits.MaxMemoryBytes;
    return result;
  });
  TSolveResult any;
  try {
    any = SearchAnyInTurn(arena, start, anyLimits);
  } catch (...) {
    settled = true; // the future waits for the push-optimal search to stop before this goes on
    throw;
  }
  if (any.Status == TSolveStatus::Unsolvable) settled = true;
  givenUpByAny = anyLimits.MaxMemoryBytes;
  return Merged(std::move(any), optimal.get());
}
} // namespace

TSolveResult SolveLevel(const TLevel& level, const TSolveLimits& levelLimits) {
  const auto started = std::chrono::steady_clock::now();
  TSolveLimits limits = levelLimits; // every search's time runs from here
  limits.Started = started;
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

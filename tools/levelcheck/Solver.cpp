// The solver's entry: the checks that settle a level before any search, then the searches the
// limits name, sharing out the time so that the push-optimal search keeps most of it.
#include "Solver.h"

#include "PushSearches.h"

#include <algorithm>

namespace {
// Of the whole time, the share the any-solution search gets before the push-optimal search
// starts; on most levels it needs a small part of it.
constexpr double AnySolutionShare = 0.25;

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

TSolveLimits WithSeconds(TSolveLimits limits, double seconds) {
  limits.MaxSeconds = std::max(0.0, seconds);
  return limits;
}

// The any-solution search for a share of the time, then the push-optimal search for the rest;
// should that stop early for memory, the any-solution search goes on with what time is left.
TSolveResult SearchBoth(const TArena& arena, const std::vector<TCellId>& start, const TSolveLimits& limits) {
  const auto started = std::chrono::steady_clock::now();
  const auto left = [&] { return limits.MaxSeconds - SecondsSince(started); };
  TSolveResult any = SearchAnySolution(arena, start, WithSeconds(limits, limits.MaxSeconds * AnySolutionShare));
  if (any.Status == TSolveStatus::Unsolvable) return any;
  std::size_t positions = any.Positions;
  TSolveResult optimal = SearchPushOptimal(arena, start, WithSeconds(limits, left()));
  positions += optimal.Positions;
  TSolveResult answer = optimal;
  if (optimal.Status == TSolveStatus::Unknown) {
    const bool retry = any.Status == TSolveStatus::Unknown && any.Reason != "memory limit reached" && left() > 0;
    if (retry) {
      any = SearchAnySolution(arena, start, WithSeconds(limits, left()));
      positions += any.Positions;
    }
    answer = any;
    if (any.Status == TSolveStatus::Unknown)
      answer.Reason = "any-solution search: " + any.Reason + "; push-optimal search: " + optimal.Reason;
  }
  answer.Positions = positions;
  answer.Seconds = SecondsSince(started);
  return answer;
}
} // namespace

std::vector<bool> LiveSquares(const TLevel& level) {
  const TArena arena = BuildArena(level);
  std::vector<bool> live(level.Board.size(), false);
  for (std::size_t id = 0; id < arena.Size(); ++id)
    live[BoardIndex(arena.Cells[id])] = arena.Live[id];
  return live;
}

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

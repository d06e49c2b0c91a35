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
// Each thread searches in phases, each afresh from the start, until one settles the level or the
// time is up. The any-solution thread: mixed for a share of the time, which on most small levels is
// plenty; then, the level being a large one, by feature cells for a while, which solves many of the
// larger levels at once; then by box moves for the rest of the time, which solves far more of the
// large ones. The push-optimal thread gives way on a large level to a search by box moves too. A
// search by box moves gets lost on a hard level more often than not, each ranking on other levels,
// so each thread takes a few rankings in turn, each for a share of the time: together they solve
// far more levels than any one of them for the whole time. A phase that fills its memory before its
// time is up hands the rest of its time to the next; the weighted queue alone, which holds the least
// a position, comes last.
struct TPhase {
  TAnySearchOrder Order;
  double EndShare;           // of the whole time, at which the phase ends at the latest
  TBoxMoveRanking Ranking{}; // by box moves
};
constexpr double LargeLevelShare = 0.15; // the mixed queues' share, after which a level is a large one
// The rankings and their shares were chosen on a public collection by each ranking's time alone on
// each level: taken in these turns, they solve the most levels within the time limits measured.
constexpr TPhase AnyPhases[] = {{TAnySearchOrder::Mixed, LargeLevelShare},
                                {TAnySearchOrder::Features, 0.45},
                                {TAnySearchOrder::BoxMoves, 0.75, {true, 16}},
                                {TAnySearchOrder::BoxMoves, 1, {true, 4}},
                                {TAnySearchOrder::Weighted, 1}};
constexpr TPhase MovePhases[] = {{TAnySearchOrder::BoxMoves, 0.55, {false, 0}},
                                 {TAnySearchOrder::BoxMoves, 0.8, {true, 0}},
                                 {TAnySearchOrder::BoxMoves, 1, {false, 16}}};
// Memory is shared out between the two threads: the push-optimal search's store is the one that
// grows fastest.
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

// The phases in turn within the memory given; each stops once the level is settled beside it. Once
// a phase ends with the level unanswered, largeLevel is set when given.
template <std::size_t PhaseCount>
TSolveResult SearchInTurn(const TArena& arena, const std::vector<TCellId>& start, TSolveLimits limits,
                          const TPhase (&phases)[PhaseCount], std::atomic<bool>* largeLevel = nullptr) {
  const double seconds = limits.MaxSeconds;
  TSolveResult result;
  std::size_t positions = 0;
  for (const TPhase& phase : phases) {
    limits.MaxSeconds = seconds * phase.EndShare;
    limits.AnyOrder = phase.Order;
    limits.Ranking = phase.Ranking;
    result = SearchAnySolution(arena, start, limits); // each phase's store is let go on return
    positions += result.Positions;
    if (result.Status != TSolveStatus::Unknown || limits.SettledElsewhere()) break;
    if (largeLevel) *largeLevel = true;
  }
  result.Positions = positions;
  return result;
}

// What one search found, named for the report.
struct TNamedResult {
  const char* Name;
  TSolveResult Result;
};

// One answer from the searches': the push-optimal search's when it settled the level, else the
// first other search's solution or proof, else why none could answer.
TSolveResult Merged(TSolveResult optimal, std::vector<TNamedResult> others) {
  std::size_t positions = optimal.Positions;
  std::string reasons;
  for (const TNamedResult& other : others) {
    positions += other.Result.Positions;
    reasons += std::string(other.Name) + ": " + other.Result.Reason + "; ";
  }
  const auto answered = std::find_if(others.begin(), others.end(), [](const TNamedResult& other) {
    return other.Result.Status != TSolveStatus::Unknown;
  });
  TSolveResult result;
  if (optimal.Status != TSolveStatus::Unknown) {
    result = std::move(optimal);
  } else if (answered != others.end()) {
    result = std::move(answered->Result);
  } else {
    result = others.front().Result;
    result.Reason = reasons + "push-optimal search: " + optimal.Reason;
  }
  result.Positions = positions;
  return result;
}

// The push-optimal search on a thread of its own beside the any-solution search. Whichever settles
// the level first (a push-optimal solution, or a proof that there is none) stops the other; a
// solution of unproven length leaves the push-optimal search to try to prove the fewest pushes for
// the rest of the time. On a large level, one the any-solution search's first phase leaves
// unanswered, or once it has filled its share of the memory, the push-optimal search gives way
// to a search by box moves on its thread, with its share of the memory, which stops once a
// solution is found beside it. A thread that ends without settling the level, its memory let go,
// hands its share to the other.
TSolveResult SearchBoth(const TArena& arena, const std::vector<TCellId>& start, const TSolveLimits& limits) {
  std::atomic<bool> settled{false}, anyAnswered{false}, optimalStops{false};
  std::atomic<std::size_t> givenUpByOptimal{0}, givenUpByAny{0};
  TSolveLimits optimalLimits = limits, anyLimits = limits;
  optimalLimits.Settled = &optimalStops; // set once the level is settled, or on a large level
  anyLimits.Settled = &settled;
  optimalLimits.MemoryGivenUp = &givenUpByAny;
  anyLimits.MemoryGivenUp = &givenUpByOptimal;
  const double memoryBytes = static_cast<double>(limits.MaxMemoryBytes);
  optimalLimits.MaxMemoryBytes = static_cast<std::size_t>(memoryBytes * OptimalMemoryShare);
  anyLimits.MaxMemoryBytes = limits.MaxMemoryBytes - optimalLimits.MaxMemoryBytes;
  TSolveLimits movesLimits = optimalLimits;
  movesLimits.Settled = &anyAnswered; // set once the level is settled, or solved beside it
  TSolveResult moves;
  bool searchedMoves = false;
  std::future<TSolveResult> optimal = std::async(std::launch::async, [&] {
    TSolveResult result = SearchPushOptimal(arena, start, optimalLimits); // its store is let go on return
    if (result.Status != TSolveStatus::Unknown) {
      settled = true;
      return result;
    }
    if (!anyAnswered) {
      if (optimalStops && !settled) result.Reason = "gave way to the box-move search on a large level";
      searchedMoves = true;
      moves = SearchInTurn(arena, start, movesLimits, MovePhases);
      if (moves.Status != TSolveStatus::Unknown) settled = true;
    }
    givenUpByOptimal = optimalLimits.MaxMemoryBytes;
    return result;
  });
  TSolveResult any;
  try {
    any = SearchInTurn(arena, start, anyLimits, AnyPhases, &optimalStops);
  } catch (...) {
    // The future waits for its thread to stop before this goes on.
    settled = anyAnswered = optimalStops = true;
    throw;
  }
  if (any.Status != TSolveStatus::Unknown) anyAnswered = true;
  if (any.Status == TSolveStatus::Unsolvable) settled = optimalStops = true;
  givenUpByAny = anyLimits.MaxMemoryBytes;
  TSolveResult optimalResult = optimal.get();
  std::vector<TNamedResult> others{{"any-solution search", std::move(any)}};
  if (searchedMoves) others.push_back({"box-move search", std::move(moves)});
  return Merged(std::move(optimalResult), std::move(others));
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

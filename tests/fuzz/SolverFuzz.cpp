// Fuzz target: the solver on small walled boards built from the bytes, under a small time and
// memory bound. It must not crash; every solution must finish the level through the game's own
// rules; and on boards small enough for a plain breadth-first search over positions without
// any pruning, "unsolvable" and the push counts must agree with that search.
#include "leveldata/LevelReport.h"
#include "leveldata/MovePlanner.h"
#include "leveldata/Replay.h"
#include "solver/Solver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {
constexpr int MaxSide = 6;                    // interior cells a side, walls excluded
constexpr std::size_t ExhaustiveBoxes = 3;    // at most this many boxes for the plain search
constexpr int ExhaustiveFreeCells = 20;       // and at most this many cells that are not wall
constexpr double SolveSeconds = 2;            // the solver's time bound, seconds
constexpr std::size_t SolveBytes = 16u << 20; // the solver's memory bound, bytes

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "solver fuzz: %s\n", what);
  std::abort();
}

// Interior cells from one byte each: mostly floor, some walls, boxes and targets.
TLevel BoardOf(const std::uint8_t* data, std::size_t size, int& freeCells) {
  const auto byte = [&](std::size_t i) { return i < size ? data[i] : 0; };
  const int width = 1 + byte(0) % MaxSide, height = 1 + byte(1) % MaxSide;
  const int start = byte(3) % (width * height);
  TLevel level;
  level.Board.fill(CellEmpty);
  freeCells = 0;
  for (int y = 0; y <= height + 1; ++y)
    for (int x = 0; x <= width + 1; ++x) {
      const bool border = x == 0 || y == 0 || x == width + 1 || y == height + 1;
      const int index = (y - 1) * width + (x - 1);
      static const char codes[] = {CellFloor, CellFloor,  CellFloor,       CellWall,
                                   CellBox,   CellTarget, CellBoxOnTarget, CellFloor};
      char code = border ? CellWall : codes[byte(4 + index) % 8];
      if (!border && index == start) code = CellFloor;
      level.Board[BoardIndex({x, y})] = code;
      freeCells += code != CellWall;
    }
  level.Starts.push_back({1 + start % width, 1 + start / width});
  return level;
}

// Fewest pushes by breadth-first search over (sorted boxes, smallest cell the vehicle reaches),
// with nothing pruned; -1 when no position has every box on a target.
int FewestPushes(const TLevel& level) {
  std::vector<int> boxes;
  for (int i = 0; i < BoardSize * BoardSize; ++i)
    if (IsBoxCode(level.Board[i])) boxes.push_back(i);
  const auto isTarget = [&](int i) { return IsTargetCode(level.Board[i]); };
  const auto walkable = [&](TPoint cell) { return IsWalkableCode(CellAt(level.Board, cell)); };
  const auto flood = [&](const std::vector<int>& at, TPoint from, std::vector<bool>& reached) {
    reached.assign(BoardSize * BoardSize, false);
    std::vector<TPoint> stack{from};
    reached[BoardIndex(from)] = true;
    int smallest = BoardIndex(from);
    while (!stack.empty()) {
      const TPoint cell = stack.back();
      stack.pop_back();
      for (int d = 0; d < DirectionCount; ++d) {
        const TPoint next = Neighbour(cell, d);
        if (!walkable(next) || reached[BoardIndex(next)]) continue;
        if (std::find(at.begin(), at.end(), BoardIndex(next)) != at.end()) continue;
        reached[BoardIndex(next)] = true;
        smallest = std::min(smallest, BoardIndex(next));
        stack.push_back(next);
      }
    }
    return smallest;
  };
  const auto solved = [&](const std::vector<int>& at) { return std::all_of(at.begin(), at.end(), isTarget); };
  if (solved(boxes)) return 0;
  std::vector<bool> reached;
  std::vector<int> key = boxes;
  key.push_back(flood(boxes, level.Starts.back(), reached));
  std::map<std::vector<int>, int> pushes{{key, 0}};
  std::vector<std::vector<int>> queue{key};
  for (std::size_t q = 0; q < queue.size(); ++q) {
    const std::vector<int> current = queue[q];
    const std::vector<int> at(current.begin(), current.end() - 1);
    const int vehicle = current.back();
    flood(at, {vehicle / BoardSize, vehicle % BoardSize}, reached);
    for (std::size_t b = 0; b < at.size(); ++b)
      for (int d = 0; d < DirectionCount; ++d) {
        const TPoint box{at[b] / BoardSize, at[b] % BoardSize};
        const TPoint behind = Neighbour(box, OppositeDirection(d)), ahead = Neighbour(box, d);
        if (!IsOnBoard(behind) || !reached[BoardIndex(behind)] || !walkable(ahead)) continue;
        if (std::find(at.begin(), at.end(), BoardIndex(ahead)) != at.end()) continue;
        std::vector<int> child = at;
        child[b] = BoardIndex(ahead);
        std::sort(child.begin(), child.end());
        std::vector<bool> after;
        child.push_back(flood(std::vector<int>(child.begin(), child.end()), box, after));
        if (!pushes.emplace(child, pushes[current] + 1).second) continue;
        if (solved(std::vector<int>(child.begin(), child.end() - 1))) return pushes[current] + 1;
        queue.push_back(child);
      }
  }
  return -1;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int freeCells = 0;
  const TLevel level = BoardOf(data, size, freeCells);
  TSolveLimits limits;
  limits.MaxSeconds = SolveSeconds;
  limits.MaxMemoryBytes = SolveBytes;
  // A byte picks the search: push-optimal, any solution, both, or any solution by the weighted
  // queue alone, by feature cells or by box moves.
  const int pick = (size > 2 ? data[2] : 0) % 6;
  limits.Search = pick >= 3 ? TSearchKind::AnySolution : static_cast<TSearchKind>(pick);
  if (pick == 3) limits.AnyOrder = TAnySearchOrder::Weighted;
  if (pick == 4) limits.AnyOrder = TAnySearchOrder::Features;
  if (pick == 5) limits.AnyOrder = TAnySearchOrder::BoxMoves;
  limits.Pruning.CorralDeadlocks = size > 3 && data[3] % 2 == 1; // a technique that is off by default
  // Two more bits of that byte pick the box moves' ranking.
  limits.Ranking = {size > 3 && (data[3] & 2) != 0, size > 3 && (data[3] & 4) != 0 ? 4 : 0};
  const TSolveResult result = SolveLevel(level, limits);
  if (result.Status == TSolveStatus::Solved && !result.Pushes.empty()) {
    const TDrive drive = PlanDrive(level, result.Pushes);
    Check(drive.Complete, "a solution's pushes cannot be driven");
    const TReplayResult replay = ReplayKeys(level, drive.Keys);
    Check(replay.Finished && replay.Failure.empty(), "a solution does not finish the level");
  }
  const int boxes = InspectLevel(level).Boxes;
  if (result.Status == TSolveStatus::Unknown || boxes > static_cast<int>(ExhaustiveBoxes) ||
      freeCells > ExhaustiveFreeCells)
    return 0;
  const int fewest = FewestPushes(level);
  Check((result.Status == TSolveStatus::Unsolvable) == (fewest < 0),
        "the verdict differs from the plain search");
  if (fewest < 0) return 0;
  Check(static_cast<int>(result.Pushes.size()) >= fewest, "a solution is shorter than the fewest pushes");
  Check(!result.PushOptimal || static_cast<int>(result.Pushes.size()) == fewest,
        "a push-optimal solution is longer than the fewest pushes");
  return 0;
}

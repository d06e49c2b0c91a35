// Corral deadlocks: a corral the search of its boxes alone calls a deadlock must be one, held to
// the breadth-first search over every position of random rooms; and corrals that can be solved,
// even only by moving a box outside them first, are no deadlock.
#include "solver/CorralDeadlock.h"
#include "solver/CorralPruning.h"
#include "solver/Solver.h"
#include "tests/solver/BoxCells.h"
#include "tests/solver/RandomRooms.h"

#include <gtest/gtest.h>

namespace {
// The corral the pruning finds in the room's start position, and the deadlock search's verdict;
// false when there is no such corral.
bool IsCorralDeadlock(const std::vector<std::string>& rows, bool& hasCorral) {
  const TLevel level = LevelOf(rows);
  const TArena arena = BuildArena(level);
  const std::vector<TCellId> boxes = BoxesOf(level, arena);
  TPositionBoard board(arena, boxes.size());
  board.PlaceBoxes(boxes.data(), true);
  const TCellId vehicle = board.Flood(arena.Id(level.Starts.back()));
  TCorralPruning corrals(arena);
  std::vector<bool> moveable;
  hasCorral = corrals.Restrict(board, boxes.data(), boxes.size(), moveable);
  if (!hasCorral) return false;
  std::vector<TCellId> corralBoxes;
  for (std::size_t b = 0; b < boxes.size(); ++b)
    if (moveable[b]) corralBoxes.push_back(boxes[b]);
  std::vector<std::uint8_t> inside(arena.Size());
  for (TCellId cell = 0; cell < arena.Size(); ++cell)
    inside[cell] = corrals.IsInside(cell);
  TCorralDeadlock deadlock(arena);
  return deadlock.IsDeadlock(corralBoxes, vehicle, inside);
}

struct TDeadlockCase {
  const char* Name;
  std::vector<std::string> Rows;
  bool Deadlock;
};

// Rooms found among random ones, each held to the breadth-first search's verdict.
const TDeadlockCase DeadlockCases[] = {
    // The corral is the one cell above the box on the right, a corner with no target: the box
    // can only be pushed up into it.
    {"CorralThatCannotBeSolved",
     {"1111111", "10@0101", "10001#1", "11@$#01", "1000001", "100*001", "1111111"},
     true},
    // Solved in five pushes.
    {"CorralThatOpens", {"1111111", "10000@1", "1@01#@1", "100*011", "1@##001", "1$@0101", "1111111"}, false},
    // Solved in three pushes, but only by moving a box outside the corral first: the corral's
    // search must take that box off the board, not leave it standing.
    {"CorralThatNeedsAnotherBoxMoved", {"111111", "1001@1", "1@1101", "10$*#1", "1@#@01", "111111"}, false},
};

TEST(CorralDeadlock, SettlesTheCorralsOfSmallRooms) {
  for (const TDeadlockCase& c : DeadlockCases) {
    SCOPED_TRACE(c.Name);
    bool hasCorral = false;
    EXPECT_EQ(IsCorralDeadlock(c.Rows, hasCorral), c.Deadlock);
    EXPECT_TRUE(hasCorral);
    EXPECT_EQ(FewestPushesByBreadthFirstSearch(c.Rows) < 0, c.Deadlock);
    for (TSearchKind search : {TSearchKind::PushOptimal, TSearchKind::AnySolution}) {
      TSolveLimits limits;
      limits.Search = search;
      limits.Pruning.CorralDeadlocks = true;
      EXPECT_EQ(SolveLevel(LevelOf(c.Rows), limits).Status,
                c.Deadlock ? TSolveStatus::Unsolvable : TSolveStatus::Solved);
    }
  }
}

// Every start position of random rooms that the search calls a corral deadlock, the search over
// every position finds unsolvable; and the rooms hold enough such corrals to tell.
TEST(CorralDeadlock, EveryDeadlockFoundIsUnsolvableInRandomRooms) {
  std::mt19937 random(21);
  int corrals = 0, deadlocks = 0;
  for (int room = 0; room < 4000; ++room) {
    const std::vector<std::string> rows = RandomRoom(random, 7);
    if (rows.empty()) continue;
    bool hasCorral = false;
    const bool deadlock = IsCorralDeadlock(rows, hasCorral);
    corrals += hasCorral;
    if (!deadlock) continue;
    ++deadlocks;
    std::string picture;
    for (const std::string& row : rows)
      picture += row + "\n";
    EXPECT_EQ(FewestPushesByBreadthFirstSearch(rows), -1) << picture;
  }
  EXPECT_GT(deadlocks, 10) << "of " << corrals << " corrals";
}
} // namespace

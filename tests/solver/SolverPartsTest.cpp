// The solver's techniques on their own: corral pruning, where it must and must not apply, the
// count of areas shut off from the vehicle, each child against its own board, the position
// store, and the lower bound's update for one push against the full computation and against
// trying every assignment.
#include "solver/AreaSplits.h"
#include "solver/BoxPath.h"
#include "solver/CorralPruning.h"
#include "solver/FeatureQueue.h"
#include "solver/KeyPacking.h"
#include "solver/LowerBound.h"
#include "solver/PackingOrder.h"
#include "solver/PositionStore.h"
#include "solver/PushGenerator.h"
#include "tests/game/LevelPicture.h"
#include "tests/solver/BoxCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <set>

namespace {
// A picture's position laid out on the board, the vehicle's region flooded from its start.
struct TLaidOutPosition {
  explicit TLaidOutPosition(const std::vector<std::string>& rows)
      : Level(LevelOf(rows)), Arena(BuildArena(Level)), Boxes(BoxesOf(Level, Arena)),
        Board(Arena, Boxes.size()) {
    Board.PlaceBoxes(Boxes.data(), true);
    Board.Flood(Arena.Id(Level.Starts.back()));
  }
  TLevel Level;
  TArena Arena;
  std::vector<TCellId> Boxes;
  TPositionBoard Board; // refers to Arena
};

struct TCorralCase {
  const char* Name;
  std::vector<std::string> Rows;
  std::vector<TPoint> Moveable; // the boxes the search may push; empty when no pruning applies
};

const TCorralCase CorralCases[] = {
    {"BoxOffTargetFencesACorral",
     {"11111111", "1*0#0@11", "10011111", "100#0001", "10000@01", "11111111"},
     {{3, 1}}},
    {"EmptyTargetInACorralWithAsManyBoxes", // the target above the "$" must be filled
     {"11111111", "110@1111", "11$11111", "1*00#0@1", "100#0001", "11111111"},
     {{2, 2}}},
    {"EmptyTargetInACorralWithFewerBoxes", // it may stay empty: no corral box has to move
     {"11111111", "110@1111", "11$11111", "1*00#0@1", "10000001", "11111111"},
     {}},
    {"FencePushGoesOutward", // the box may also go left, away from its pocket
     {"111111", "111011", "1*0#01", "100001", "111@11", "111111"},
     {}},
};

TEST(CorralPruning, RestrictsToACorralOnlyWhereOneOfItsBoxesMustMove) {
  for (const TCorralCase& c : CorralCases) {
    SCOPED_TRACE(c.Name);
    TLaidOutPosition p(c.Rows);
    TCorralPruning corrals(p.Arena);
    std::vector<bool> moveable;
    const bool restricted = corrals.Restrict(p.Board, p.Boxes.data(), p.Boxes.size(), moveable);
    EXPECT_EQ(restricted, !c.Moveable.empty());
    if (!restricted) continue;
    std::vector<TPoint> cells;
    for (std::size_t b = 0; b < p.Boxes.size(); ++b)
      if (moveable[b]) cells.push_back(p.Arena.Cells[p.Boxes[b]]);
    EXPECT_EQ(cells, c.Moveable);
  }
}

// Cells in the order they were first met, each once a turn; within a cell the smallest priority,
// the newest among equals; positions expanded through another way are passed over.
TEST(FeatureQueue, TakesTheCellsInTurnAndTheirBestPositionFirst) {
  for (const bool secondExpanded : {false, true}) {
    TFeatureQueue queue;
    const TFeatures first{0, 0}, second{1, 0};
    queue.Push(first, 5, {1, 0, {}});
    queue.Push(first, 3, {2, 0, {}});
    queue.Push(first, 3, {3, 0, {}});
    queue.Push(second, 9, {4, 0, {}});
    std::vector<std::uint32_t> taken;
    TQueuedPosition position;
    while (queue.Pop(position, [&](std::uint32_t id) { return secondExpanded && id == 2; }))
      taken.push_back(position.Id);
    const std::vector<std::uint32_t> expected =
        secondExpanded ? std::vector<std::uint32_t>{3, 4, 1} : std::vector<std::uint32_t>{3, 4, 2, 1};
    EXPECT_EQ(taken, expected);
  }
}

// What the queue foresees for an expansion's entries covers them wherever they go, into cells of
// their own or into old cells whose last blocks are full, and it does not grow with the number of
// cells, as the entries go to the cells between them.
TEST(FeatureQueue, ForeseesTheBytesOfAnExpansionsEntriesWhereverTheyGo) {
  constexpr std::size_t OldCells = 1800, Entries = 100; // room for 2048 cells
  for (const bool intoNewCells : {false, true}) {
    TFeatureQueue queue;
    for (int cell = 0; cell < static_cast<int>(OldCells); ++cell)
      for (std::uint32_t i = 0; i < 64; ++i) // a block full
        queue.Push({cell, 0}, 0, {static_cast<std::uint32_t>(cell) * 64 + i, 0, {}});
    TMemoryTally before;
    queue.Tally(before, Entries);
    for (std::uint32_t i = 0; i < Entries; ++i)
      queue.Push({static_cast<int>(intoNewCells ? OldCells + i : i), 0}, 0, {1000000 + i, 0, {}});
    TMemoryTally after;
    queue.Tally(after, 0);
    SCOPED_TRACE(intoNewCells ? "into new cells" : "into old cells");
    EXPECT_LE(after.Held(), before.Peak());
    EXPECT_LT(before.Peak() - before.Held(), 300u * 1024) << "of " << before.Held() << " bytes held";
  }
}

// Thousands of positions in one cell, over several of its heap's blocks, come out best first.
TEST(FeatureQueue, TakesACellsPositionsByPriorityTheNewestFirstAmongEquals) {
  constexpr std::uint32_t Positions = 3000, Priorities = 50;
  TFeatureQueue queue;
  std::mt19937 random(3);
  std::vector<std::uint32_t> priorities;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> expected; // priority, then the id, newest first
  for (std::uint32_t id = 0; id < Positions; ++id) {
    priorities.push_back(random() % Priorities);
    queue.Push({0, 0}, priorities[id], {id, static_cast<std::uint16_t>(id), {}});
    expected.emplace_back(priorities[id], Positions - id);
  }
  std::sort(expected.begin(), expected.end());
  std::vector<std::pair<std::uint32_t, std::uint32_t>> taken;
  TQueuedPosition position;
  while (queue.Pop(position, [](std::uint32_t) { return false; })) {
    ASSERT_EQ(position.Weight, position.Id);
    taken.emplace_back(priorities[position.Id], Positions - position.Id);
  }
  EXPECT_EQ(taken, expected);
}

// Ids, weights and priorities at the ends of their ranges share one entry of the heap; features
// that differ in any one count, the targets held too, are cells of their own.
TEST(FeatureQueue, GivesBackEachPositionsWeightAndItsCellsFeatures) {
  constexpr std::uint32_t LastId = (1u << TFeatureQueue::IdBits) - 1;
  constexpr std::uint32_t MostPriority = (1u << TFeatureQueue::PriorityBits) - 1;
  TFeatureQueue queue;
  const TFeatures packed{7, 0}, shut{0, 3}, held{7, 0, 2};
  queue.Push(packed, MostPriority, {0, 0xFFFF, {}});
  queue.Push(packed, 0, {LastId, 1, {}});
  queue.Push(shut, 0, {5, 0, {}});
  queue.Push(held, 1, {6, 2, {}});
  struct TTaken {
    std::uint32_t Id, Weight;
    int Packed, Areas, Held;
    bool operator==(const TTaken& other) const {
      return Id == other.Id && Weight == other.Weight && Packed == other.Packed && Areas == other.Areas &&
             Held == other.Held;
    }
  };
  std::vector<TTaken> taken;
  TQueuedPosition position;
  while (queue.Pop(position, [](std::uint32_t) { return false; }))
    taken.push_back({position.Id, position.Weight, position.Features.Packed, position.Features.UnreachedAreas,
                     position.Features.Held});
  const std::vector<TTaken> expected{
      {LastId, 1, 7, 0, 0}, {5, 0, 0, 3, 0}, {6, 2, 7, 0, 2}, {0, 0xFFFF, 7, 0, 0}};
  EXPECT_TRUE(taken == expected);
}

struct TAreaCase {
  const char* Name;
  std::vector<std::string> Rows;
  int Areas; // free areas the vehicle cannot reach
};

const TAreaCase AreaCases[] = {
    {"OpenRoom", {"1111111", "1*0#0@1", "1000001", "1111111"}, 0},
    {"BoxesShutACorner", {"1111111", "10#0001", "1#00*01", "1000@@1", "1111111"}, 1},
    // The two pockets touch only across boxes and walls: two areas, not one.
    {"TwoPocketsApart", {"1111111", "10#0#01", "1#1@1#1", "1@0*0@1", "1111111"}, 2},
    {"ALongAreaCountsOnce", {"1111111", "1000#*1", "1111101", "1@00001", "1111111"}, 1},
};

TEST(PositionBoard, CountsTheFreeAreasTheVehicleCannotReach) {
  for (const TAreaCase& c : AreaCases) {
    SCOPED_TRACE(c.Name);
    TLaidOutPosition p(c.Rows);
    EXPECT_EQ(p.Board.UnreachedAreas(), c.Areas);
    EXPECT_EQ(p.Board.UnreachedAreas(), c.Areas) << "a second count on the same flood";
  }
}

// Rooms with pillars and a corridor, where a pushed box often cuts the vehicle's region in two,
// and one crowded with targets, where boxes often freeze on them.
const std::vector<std::string> PushRooms[] = {
    {"111111111", "1*00@0001", "101010101", "100@000@1", "101010101", "1000@0001", "111111111"},
    {"1111111111", "1*00010@01", "10@0000001", "1110111@01", "100@100001", "100000@111", "1111111111"},
    {"1111111111", "1*0@@0@@01", "1@1@1@1@11", "1@0@0@0@01", "11@1@1@1@1", "1@@0@@0@@1", "1111111111"},
};

// The boxes standing frozen on targets, each tried on its own.
std::vector<TCellId> FrozenOnTargets(const TPositionBoard& board, const TCellId* boxes,
                                     std::size_t boxCount) {
  TDeadlocks deadlocks(board);
  std::vector<TCellId> frozen;
  for (std::size_t b = 0; b < boxCount; ++b)
    if (board.Arena.Target[boxes[b]] && deadlocks.IsFrozenAt(boxes[b])) frozen.push_back(boxes[b]);
  std::sort(frozen.begin(), frozen.end());
  return frozen;
}

// Each child is the parent's key with the pushed box moved, still sorted; its vehicle cell is the
// smallest of its region, its solved flag and (when counted) its areas those of its own board.
// Its boxes frozen on targets are the parent's unless the push froze its box, and then those
// the generator lists.
TEST(PushGenerator, EachChildMatchesItsOwnBoard) {
  constexpr int PositionsPerRoom = 3000;
  std::mt19937 random(11);
  int frozeBox = 0;
  for (const bool countAreas : {false, true})
    for (const std::vector<std::string>& rows : PushRooms)
      for (std::size_t boxCount : {std::size_t(4), std::size_t(8)}) {
        SCOPED_TRACE(countAreas ? "areas counted" : "areas not counted");
        const TArena arena = BuildArena(LevelOf(rows));
        TPushGenerator pushes(arena, boxCount, TPruning{}, countAreas);
        TPositionBoard board(arena, boxCount);
        std::vector<TCellId> cells(arena.Size());
        for (TCellId id = 0; id < arena.Size(); ++id)
          cells[id] = id;
        for (int p = 0; p < PositionsPerRoom; ++p) {
          std::shuffle(cells.begin(), cells.end(), random);
          std::vector<TCellId> key(cells.begin(), cells.begin() + boxCount + 1); // boxes, then the vehicle
          std::sort(key.begin(), key.end() - 1);
          board.PlaceBoxes(key.data(), true);
          key.back() = board.Flood(key.back());
          const std::vector<TCellId> parentFrozen = FrozenOnTargets(board, key.data(), boxCount);
          board.PlaceBoxes(key.data(), false);
          const std::vector<TChildPush>& children = pushes.Expand(key.data());
          for (std::size_t i = 0; i < children.size(); ++i) {
            const TCellId* child = pushes.ChildKey(i);
            std::vector<TCellId> expected(key.begin(), key.end() - 1);
            expected[children[i].Box] = children[i].To;
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(std::vector<TCellId>(child, child + boxCount), expected)
                << "position " << p << ", push " << i;
            ASSERT_EQ(children[i].Solved(), board.AllOnTargets(child)) << "position " << p << ", push " << i;
            board.PlaceBoxes(child, true);
            ASSERT_EQ(child[boxCount], board.Flood(key[children[i].Box]))
                << "position " << p << ", push " << i;
            ASSERT_EQ(children[i].UnreachedAreas, countAreas ? board.UnreachedAreas() : 0)
                << "position " << p << ", push " << i;
            ASSERT_EQ(children[i].FrozeBox ? pushes.ChildFrozen(i) : parentFrozen,
                      FrozenOnTargets(board, child, boxCount))
                << "position " << p << ", push " << i;
            frozeBox += children[i].FrozeBox;
            board.PlaceBoxes(child, false);
          }
        }
      }
  EXPECT_GT(frozeBox, 100) << "pushes should often freeze their box on a target";
}

// A box's moves are the closure of its single pushes: every cell and region that pushes of that
// box alone reach, dead ends of freeze deadlocks aside, its own cell left out, each with its
// fewest pushes; and each box move child is laid out as a push child is, its solved flag, areas
// and boxes frozen on targets those of its own board.
TEST(BoxMoves, AreEveryPlaceTheBoxAloneReachesByItsFewestPushes) {
  constexpr int PositionsPerRoom = 300;
  std::mt19937 random(12);
  TPruning singlePushes, boxMoves;
  singlePushes.TunnelMacros = singlePushes.Corrals = false;
  boxMoves.Corrals = false;
  int longMoves = 0, regionsApart = 0, frozeBox = 0;
  for (const std::vector<std::string>& rows : PushRooms)
    for (std::size_t boxCount : {std::size_t(3), std::size_t(6)}) {
      const TArena arena = BuildArena(LevelOf(rows));
      TPushGenerator pushes(arena, boxCount, singlePushes),
          moves(arena, boxCount, boxMoves, true, false, true);
      TPositionBoard board(arena, boxCount);
      std::vector<TCellId> cells(arena.Size());
      std::iota(cells.begin(), cells.end(), TCellId(0));
      for (int p = 0; p < PositionsPerRoom; ++p) {
        std::shuffle(cells.begin(), cells.end(), random);
        std::vector<TCellId> key(cells.begin(), cells.begin() + boxCount + 1);
        std::sort(key.begin(), key.end() - 1);
        board.PlaceBoxes(key.data(), true);
        key.back() = board.Flood(key.back());
        const std::vector<TCellId> parentFrozen = FrozenOnTargets(board, key.data(), boxCount);
        board.PlaceBoxes(key.data(), false);
        // By box: each child key the box's pushes reach, with the fewest pushes, breadth first.
        std::vector<std::map<std::vector<TCellId>, int>> reached(boxCount);
        for (std::size_t b = 0; b < boxCount; ++b) {
          std::vector<std::pair<std::vector<TCellId>, TCellId>> queue{{key, key[b]}}; // position, box cell
          std::map<std::vector<TCellId>, int> pushesTo{{key, 0}};
          for (std::size_t q = 0; q < queue.size(); ++q) {
            const std::vector<TCellId> position = queue[q].first;
            const TCellId box = queue[q].second;
            const std::vector<TChildPush>& children = pushes.Expand(position.data());
            for (std::size_t i = 0; i < children.size(); ++i) {
              if (position[children[i].Box] != box) continue;
              const std::vector<TCellId> child(pushes.ChildKey(i), pushes.ChildKey(i) + boxCount + 1);
              if (!pushesTo.emplace(child, pushesTo[position] + 1).second) continue;
              queue.push_back({child, children[i].To});
              if (children[i].To != key[b]) reached[b][child] = pushesTo[child];
            }
          }
        }
        std::vector<std::map<std::vector<TCellId>, int>> given(boxCount);
        const std::vector<TChildPush>& children = moves.Expand(key.data());
        for (std::size_t i = 0; i < children.size(); ++i) {
          const std::vector<TCellId> child(moves.ChildKey(i), moves.ChildKey(i) + boxCount + 1);
          ASSERT_TRUE(given[children[i].Box].emplace(child, children[i].Pushes).second) << "given twice";
          ASSERT_EQ(children[i].Solved(), board.AllOnTargets(child.data()));
          board.PlaceBoxes(child.data(), true);
          board.Flood(child.back());
          ASSERT_EQ(children[i].UnreachedAreas, board.UnreachedAreas()) << "position " << p << ", move " << i;
          ASSERT_EQ(children[i].FrozeBox ? moves.ChildFrozen(i) : parentFrozen,
                    FrozenOnTargets(board, child.data(), boxCount))
              << "position " << p << ", move " << i;
          board.PlaceBoxes(child.data(), false);
          longMoves += children[i].Pushes > 1;
          frozeBox += children[i].FrozeBox;
        }
        for (std::size_t b = 0; b < boxCount; ++b) {
          ASSERT_EQ(given[b], reached[b]) << "room " << rows[1] << ", position " << p << ", box " << b;
          std::set<std::vector<TCellId>> boxCells; // the children's boxes without the vehicle
          for (const auto& child : given[b])
            boxCells.insert(std::vector<TCellId>(child.first.begin(), child.first.end() - 1));
          regionsApart += given[b].size() > boxCells.size();
        }
      }
    }
  EXPECT_GT(longMoves, 1000) << "many moves should take more than one push";
  EXPECT_GT(regionsApart, 10) << "a box should often reach one cell with the vehicle in two regions";
  EXPECT_GT(frozeBox, 10) << "moves should often freeze their box on a target";
}

// With boxes strewn over rooms of pillars, corridors and pockets, a box put on any free cell leaves
// as many free areas as a flood counts on that board: none gone where the cell lies on a loop,
// more where it cuts a corridor, one fewer where it fills a pocket of one cell. Where it leaves its
// area whole, a flood from any side of it reaches every other side, and the smallest cell.
TEST(AreaSplits, CountTheAreasABoxOnAnyFreeCellLeaves) {
  constexpr int BoardsPerRoom = 200;
  std::mt19937 random(5);
  int splits = 0, filled = 0, whole = 0;
  for (const std::vector<std::string>& rows : PushRooms)
    for (std::size_t boxCount : {std::size_t(2), std::size_t(5), std::size_t(9)}) {
      const TArena arena = BuildArena(LevelOf(rows));
      TPositionBoard board(arena, boxCount);
      TAreaSplits areaSplits(arena);
      std::vector<TCellId> cells(arena.Size());
      std::iota(cells.begin(), cells.end(), TCellId(0));
      const auto countAreas = [&] { // by a flood from any free cell
        const auto free =
            std::find_if(cells.begin(), cells.end(), [&](TCellId c) { return !board.HasBox(c); });
        if (free == cells.end()) return 0;
        board.Flood(*free);
        return 1 + board.UnreachedAreas();
      };
      for (int n = 0; n < BoardsPerRoom; ++n) {
        std::shuffle(cells.begin(), cells.end(), random);
        board.PlaceBoxes(cells.data(), true);
        areaSplits.Find(board);
        const int areasBefore = countAreas();
        for (TCellId cell = 0; cell < arena.Size(); ++cell) {
          if (board.HasBox(cell)) continue;
          board.PutBox(cell);
          const int areas = countAreas();
          ASSERT_EQ(areaSplits.AreasWithBoxOn(cell), areas)
              << "room " << rows[1] << ", board " << n << ", cell " << cell;
          for (TCellId side : arena.Next[cell]) { // the rest of a whole area is one region around the box
            if (side == NoCell || board.HasBox(side) || !areaSplits.LeavesAreaWhole(cell)) continue;
            ASSERT_EQ(board.Flood(side), areaSplits.SmallestBesides(cell))
                << "board " << n << ", cell " << cell;
            for (TCellId other : arena.Next[cell])
              ASSERT_TRUE(other == NoCell || board.HasBox(other) || board.Reached(other)) << "board " << n;
            ++whole;
          }
          splits += areas > areasBefore;
          filled += areas < areasBefore;
          board.TakeBox(cell);
        }
        board.PlaceBoxes(cells.data(), false);
      }
    }
  EXPECT_GT(splits, 100) << "a box should often cut an area in two";
  EXPECT_GT(filled, 10) << "a box should now and then fill a pocket of one cell";
  EXPECT_GT(whole, 1000) << "a box should most often leave its area whole";
}

struct TTunnelCase {
  const char* Name;
  std::vector<std::string> Rows; // the vehicle can push the box on From in Direction
  TPoint From;
  int Direction;
  TPoint To; // where that push's child has the box
  int Pushes;
};

const TTunnelCase TunnelCases[] = {
    {"OnToTheCorridorsLastCell", // not onto the target beyond it, where the corridor opens
     {"111111111", "1*#0000@1", "111111101", "111111111"},
     {2, 1},
     1,
     {6, 1},
     4},
    {"DownAVerticalCorridorOntoItsTarget",
     {"111", "1*1", "1#1", "101", "101", "1@1", "111"},
     {1, 2},
     0,
     {1, 5},
     3},
    {"StopsOnATargetInTheCorridor", {"111111111", "1*#0@00@1", "111111111"}, {2, 1}, 1, {4, 1}, 2},
    {"StopsBeforeAnOpenSide", {"111111111", "1*#000@01", "111101111", "111111111"}, {2, 1}, 1, {3, 1}, 1},
    {"NotFromWhereTheCorridorOpens", // the vehicle ends on a cell open above
     {"11111111", "11011111", "1*#000@1", "11111111"},
     {2, 2},
     1,
     {3, 2},
     1},
};

// The push's child takes the box as far as the corridor lets it, counting every push, and no
// child stops it halfway.
TEST(TunnelMacro, TakesTheBoxAlongTheCorridorAsFarAsNothingCanBeLost) {
  for (const TTunnelCase& c : TunnelCases) {
    SCOPED_TRACE(c.Name);
    TLaidOutPosition p(c.Rows);
    std::vector<TCellId> key = p.Boxes;
    key.push_back(p.Board.Flood(p.Arena.Id(p.Level.Starts.back())));
    TPushGenerator pushes(p.Arena, p.Boxes.size(), TPruning{});
    const std::vector<TChildPush>& children = pushes.Expand(key.data());
    const std::size_t box = static_cast<std::size_t>(
        std::find(p.Boxes.begin(), p.Boxes.end(), p.Arena.Id(c.From)) - p.Boxes.begin());
    const TPoint step = DirectionStep[c.Direction];
    std::vector<std::pair<TPoint, int>> along; // the box's children in the push's direction: cell, pushes
    for (const TChildPush& child : children) {
      const TPoint to = p.Arena.Cells[child.To];
      const int dx = to.X - c.From.X, dy = to.Y - c.From.Y;
      if (child.Box == box && dx * step.Y == dy * step.X && dx * step.X + dy * step.Y > 0)
        along.push_back({to, child.Pushes});
    }
    ASSERT_EQ(along.size(), 1u);
    EXPECT_EQ(along[0].first, c.To);
    EXPECT_EQ(along[0].second, c.Pushes);
  }
}

// Given besides the box's single pushes, the goal macro gives up none of them: the children
// are those without macros and the macro's own.
TEST(GoalMacros, BesideTheSinglePushesGiveUpNone) {
  // The box enters the targets' area below the "$"; the next target is the one above it.
  TLaidOutPosition p({"1111111", "1*00001", "10000@1", "1000#$1", "1000001", "1111111"});
  std::vector<TCellId> key = p.Boxes;
  key.push_back(p.Board.Flood(p.Arena.Id(p.Level.Starts.back())));
  const auto childrenWith = [&](TPruning pruning, bool& gaveUp) {
    TPushGenerator pushes(p.Arena, p.Boxes.size(), pruning, false, true);
    std::set<std::pair<std::size_t, TCellId>> children;
    for (const TChildPush& child : pushes.Expand(key.data()))
      children.insert({child.Box, child.To});
    gaveUp = pushes.GaveUpPushes;
    return children;
  };
  TPruning none, instead, beside;
  instead.GoalMacros = beside.GoalMacrosBeside = true;
  bool gaveUp = false;
  const auto plain = childrenWith(none, gaveUp);
  const auto withMacro = childrenWith(instead, gaveUp);
  ASSERT_TRUE(gaveUp) << "the fixture should have a goal macro that gives up pushes";
  const auto withBeside = childrenWith(beside, gaveUp);
  EXPECT_FALSE(gaveUp);
  std::set<std::pair<std::size_t, TCellId>> expected = plain;
  for (const auto& child : withMacro)
    if (!plain.count(child)) expected.insert(child);
  EXPECT_EQ(withBeside, expected);
  EXPECT_GT(withBeside.size(), plain.size());
}

struct TBoxPathCase {
  const char* Name;
  std::vector<std::string> Rows; // the box to move is the one at From; the others stay
  TPoint From, To;
  int Pushes;                // the fewest, -1 when there is no way
  bool WithinItsRow = false; // the box may only use cells of its own row
};

const TBoxPathCase BoxPathCases[] = {
    {"StraightOn", {"1111111", "1*#00@1", "1111111"}, {2, 1}, {5, 1}, 3},
    {"RoundACornerWalkingBehind",
     {"111111", "1*0001", "10#001", "100001", "1000@1", "111111"},
     {2, 2},
     {4, 4},
     4},
    {"TheVehicleCannotGetBehind", {"111111", "1#*001", "1111@1", "111111"}, {1, 1}, {3, 1}, -1},
    {"AnotherBoxBlocksTheOnlyWay", {"11111111", "1*#0#0@1", "11111111"}, {2, 1}, {6, 1}, -1},
    {"AroundAnotherBox", {"1111111", "1*#0#@1", "1000001", "1111111"}, {2, 1}, {5, 1}, -1},
    {"AroundAnotherBoxInARoom",
     {"11111111", "10000001", "10000001", "1*#0#0@1", "10000001", "10000001", "11111111"},
     {2, 3},
     {6, 3},
     6},
    {"OnlyWithinTheAllowedCells", // the same, kept to the box's row
     {"11111111", "10000001", "10000001", "1*#0#0@1", "10000001", "10000001", "11111111"},
     {2, 3},
     {6, 3},
     -1,
     true},
};

// The fewest pushes of one box, each push a real one: from the box's cell, one step on.
TEST(BoxPath, FindsTheFewestPushesOfOneBoxWithTheOthersStill) {
  for (const TBoxPathCase& c : BoxPathCases) {
    SCOPED_TRACE(c.Name);
    TLaidOutPosition p(c.Rows);
    const TCellId from = p.Arena.Id(c.From), to = p.Arena.Id(c.To);
    std::vector<bool> row(p.Arena.Size());
    for (TCellId cell = 0; cell < p.Arena.Size(); ++cell)
      row[cell] = p.Arena.Cells[cell].Y == c.From.Y;
    TBoxPathFinder finder(p.Arena);
    std::vector<TPush> pushes;
    const bool found = finder.Find(p.Board, from, to, p.Arena.Id(p.Level.Starts.back()), &pushes, nullptr,
                                   c.WithinItsRow ? &row : nullptr);
    ASSERT_EQ(found, c.Pushes >= 0);
    EXPECT_TRUE(p.Board.HasBox(from)) << "the box is back where it was";
    if (!found) continue;
    ASSERT_EQ(static_cast<int>(pushes.size()), c.Pushes);
    TPoint box = c.From;
    for (const TPush& push : pushes) {
      EXPECT_EQ(push.BoxCell, box);
      box = Neighbour(box, push.Direction);
    }
    EXPECT_EQ(box, c.To);
  }
}

struct TPackingCase {
  const char* Name;
  std::vector<std::string> Rows;
  std::vector<TPoint> Order; // the targets, the first to fill first
};

const TPackingCase PackingCases[] = {
    {"ACorridorFillsFromItsFarEnd",
     {"11111111", "1*00@@@1", "10000111", "11111111"},
     {{6, 1}, {5, 1}, {4, 1}}},
    {"ANicheBehindATargetFillsFirst", // a box reaches the niche only across the other target
     {"1111111", "1*00001", "1000@01", "11111@1", "1111111"},
     {{5, 3}, {4, 2}}},
};

TEST(PackingOrder, FillsTheTargetsThatWouldBlockOthersFirst) {
  for (const TPackingCase& c : PackingCases) {
    SCOPED_TRACE(c.Name);
    const TArena arena = BuildArena(LevelOf(c.Rows));
    const TPackingOrder order = FindPackingOrder(arena);
    std::vector<TPoint> cells;
    for (TCellId target : order.Targets)
      cells.push_back(arena.Cells[target]);
    EXPECT_EQ(cells, c.Order);
  }
}

struct TKeyPackingCase {
  const char* Name;
  std::size_t CellCount;
  std::size_t BoxCellStep; // every so many cells a box may stand on
  bool Bitsets;
  std::vector<TCellId> Key; // sorted boxes on box cells, then the vehicle
  bool PacksBits;
  std::size_t Bytes;
};

const TKeyPackingCase KeyPackingCases[] = {
    {"NoBox", 60, 1, true, {59}, false, 1},
    {"NoBoxInALargeArena", 400, 1, true, {399}, false, 2},
    {"ABoxOnTheLastCell", 20, 1, true, {3, 4, 7, 19, 0}, true, 4},
    {"TheLastBoxCellOfAFewBeyondAByte", 100, 11, true, {0, 11, 22, 99, 5}, true, 3},
    {"FewBoxesAreShorterAsCells", 100, 1, true, {10, 20, 99, 0}, false, 4},
    {"TheLargestArena",
     400,
     1,
     true,
     {0,   1,   2,   3,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  30, 100,
      255, 256, 257, 300, 301, 302, 303, 304, 305, 306, 307, 308, 398, 399, 398},
     true,
     52},
    {"CellsInTwoBytesWhenNotPacked", 100, 1, false, {3, 4, 7, 19, 0, 1, 2, 99, 50}, false, 18},
};

TEST(KeyPacking, GivesBackTheKeyItPacked) {
  for (const TKeyPackingCase& c : KeyPackingCases) {
    SCOPED_TRACE(c.Name);
    std::vector<bool> boxCells(c.CellCount);
    for (std::size_t cell = 0; cell < c.CellCount; cell += c.BoxCellStep)
      boxCells[cell] = true;
    boxCells.back() = true;
    const TKeyPacking packing(c.CellCount, c.Key.size() - 1, boxCells, c.Bitsets);
    EXPECT_EQ(packing.PacksBits(), c.PacksBits);
    EXPECT_EQ(packing.Bytes(), c.Bytes);
    std::vector<std::uint8_t> packed(packing.Bytes());
    packing.Pack(c.Key.data(), packed.data());
    std::vector<TCellId> key(c.Key.size());
    packing.Unpack(packed.data(), key.data());
    EXPECT_EQ(key, c.Key);
  }
}

// Thirty boxes on the cells of the largest arena: each key takes 50 bytes of bits and the vehicle's
// two. One position in three is a deadlock, kept by its key alone.
TEST(PositionStore, FindsEveryPositionAgainAfterGrowingAndHoldsNoMoreThanItsMost) {
  constexpr std::size_t Cells = 400, Boxes = 30, Positions = 40000;
  const TKeyPacking packing(Cells, Boxes, std::vector<bool>(Cells, true), true);
  ASSERT_TRUE(packing.PacksBits());
  TPositionStore store(packing, Positions);
  std::mt19937 random(5);
  std::set<std::vector<TCellId>> distinct;
  std::vector<TCellId> order(Cells);
  std::iota(order.begin(), order.end(), TCellId(0));
  while (distinct.size() < Positions) {
    std::shuffle(order.begin(), order.end(), random);
    std::vector<TCellId> key(order.begin(), order.begin() + Boxes);
    std::sort(key.begin(), key.end());
    key.push_back(static_cast<TCellId>(random() % Cells));
    distinct.insert(key);
  }
  std::vector<std::vector<TCellId>> keys(distinct.begin(), distinct.end());
  std::shuffle(keys.begin(), keys.end(), random);
  const auto isDeadlock = [](std::size_t n) { return n % 3 == 2; };
  std::vector<std::uint32_t> ids;
  int rehashes = 0; // adds foreseen to rehash the index: only where it doubles
  for (std::size_t n = 0; n < keys.size(); ++n) {
    TMemoryTally foreseen, held;
    store.Tally(foreseen, 1);
    rehashes += foreseen.RehashesIndex();
    ASSERT_EQ(store.Find(keys[n].data()), TPositionStore::Unknown) << "a new position is not known";
    if (isDeadlock(n)) {
      store.AddDeadlock();
    } else {
      ASSERT_EQ(store.Add(static_cast<std::uint32_t>(n)), ids.size()) << "a new position takes the next id";
      ids.push_back(static_cast<std::uint32_t>(n));
    }
    store.Tally(held, 0);
    ASSERT_GE(foreseen.Peak(), held.Held()) << "the tally foresaw the growth of position " << n;
  }
  std::vector<TCellId> key(Boxes + 1);
  for (std::size_t n = 0, id = 0; n < keys.size(); ++n) {
    if (isDeadlock(n)) {
      ASSERT_EQ(store.Find(keys[n].data()), TPositionStore::Deadlock);
      continue;
    }
    ASSERT_EQ(store.Find(keys[n].data()), id) << "a known position is found, not added";
    store.Key(id, key.data());
    ASSERT_EQ(key, keys[n]);
    ASSERT_EQ(store.Parent(id), n);
    ++id;
  }
  EXPECT_EQ(store.Size(), ids.size());
  EXPECT_EQ(store.Stored(), Positions);
  EXPECT_GT(rehashes, 0);
  EXPECT_LT(rehashes, 20) << "the index doubles, so it is rehashed a few times in all";

  TMemoryTally full, fuller;
  store.Tally(full, 0);
  store.Tally(fuller, 1);
  EXPECT_LT(full.Peak(), std::size_t(1) << 30);
  EXPECT_GE(full.Held(), Positions * packing.Bytes() + ids.size() * sizeof(std::uint32_t) +
                             Positions * 4 / 3 * sizeof(std::uint32_t))
      << "every key, every parent and an index at most three quarters full are held";
  EXPECT_GE(fuller.Peak(), std::numeric_limits<std::size_t>::max() / 2)
      << "one position more than it may hold";
}

// The cheapest sum of push distances with each box on a target of its own, tried every way.
int CheapestByTrial(const std::vector<std::vector<int>>& distance, const std::vector<TCellId>& boxes,
                    std::size_t box, std::vector<bool>& taken) {
  if (box == boxes.size()) return 0;
  int best = Unreachable;
  for (std::size_t t = 0; t < distance.size(); ++t) {
    if (taken[t]) continue;
    taken[t] = true;
    best = std::min(best, distance[t][boxes[box]] + CheapestByTrial(distance, boxes, box + 1, taken));
    taken[t] = false;
  }
  return best;
}

TEST(LowerBound, MoreBoxesThanTargetsHaveNoAssignment) {
  const TArena arena = BuildArena(LevelOf({"111111", "1*0@01", "100001", "111111"}));
  const std::vector<TCellId> boxes{arena.Id({2, 2}), arena.Id({3, 2})};
  TLowerBound bound(arena, boxes.size(), true);
  EXPECT_GE(bound.Of(boxes.data(), boxes.size()), Unreachable);
}

// Boxes frozen on targets are walls to the others, so the bound sees a box they shut off.
struct TFrozenWallCase {
  const char* Name;
  std::vector<std::string> Rows;
  std::vector<TPoint> Frozen;
  int Bound, BoundWithFrozen;
};

const TFrozenWallCase FrozenWallCases[] = {
    {"two frozen boxes shut the free box off the last target",
     {"11111111", "1@$$0#*1", "11111111"},
     {{2, 1}, {3, 1}},
     4,
     Unreachable},
    {"a spare target stays open beyond the free box",
     {"111111111", "1@$$0#0@1", "111101*11", "111111111"},
     {{2, 1}, {3, 1}},
     2,
     2},
    {"no box turns on a frozen box's cell",
     {"11111111", "11@11111", "10$0#*11", "10000011", "11111111"},
     {{2, 2}},
     3,
     Unreachable},
    {"a frozen box holds the cell a push needs",
     {"111111", "1$#@01", "100001", "10*001", "111111"},
     {{1, 1}},
     1,
     Unreachable},
};

TEST(LowerBound, BoxesFrozenOnTargetsAreWalls) {
  for (const TFrozenWallCase& test : FrozenWallCases) {
    SCOPED_TRACE(test.Name);
    const TLevel level = LevelOf(test.Rows);
    const TArena arena = BuildArena(level);
    const std::vector<TCellId> boxes = BoxesOf(level, arena);
    std::vector<TCellId> frozen;
    for (TPoint cell : test.Frozen)
      frozen.push_back(arena.Id(cell));
    TLowerBound bound(arena, boxes.size(), true);
    std::size_t bytesLeft = 0;
    EXPECT_EQ(bound.TableFor(frozen, bytesLeft), TLowerBound::NoTable) << "no bytes were left for it";
    bytesLeft = 1 << 20;
    const std::uint32_t table = bound.TableFor(frozen, bytesLeft);
    ASSERT_NE(table, TLowerBound::NoTable);
    EXPECT_LT(bytesLeft, std::size_t(1) << 20) << "the table's bytes should be taken off";
    EXPECT_EQ(bound.TableFor(frozen, bytesLeft), table) << "the table should be kept";
    EXPECT_EQ(bound.Of(boxes.data(), boxes.size()), test.Bound);
    EXPECT_EQ(std::min(bound.Of(boxes.data(), boxes.size(), table), Unreachable), test.BoundWithFrozen);
  }
}

// Rooms with as many targets as boxes (where the update reuses the parent's potentials) and
// with more targets (where it starts afresh).
const std::vector<std::string> BoundRooms[] = {
    {"11111111", "1*000001", "10@0@001", "10000001", "10@00@01", "10000001", "11111111"},
    {"111111111", "1*0000001", "100110001", "10@0000@1", "100001001", "1@000@001", "111111111"},
};

TEST(LowerBound, OnePushGivesTheFullComputationsBoundAndTheCheapestAssignment) {
  constexpr int PositionsPerRoom = 60;
  std::mt19937 random(7);
  int finite = 0, distinct = 0, previous = -1;
  for (const std::vector<std::string>& rows : BoundRooms)
    for (std::size_t boxCount : {std::size_t(3), std::size_t(4)}) {
      const TArena arena = BuildArena(LevelOf(rows));
      TLowerBound incremental(arena, boxCount, true), full(arena, boxCount, true);
      std::vector<std::vector<int>> distance;
      for (TCellId id = 0; id < arena.Size(); ++id)
        if (arena.Target[id]) distance.push_back(PushDistancesTo(arena, id));
      std::vector<bool> taken(distance.size());
      std::vector<TCellId> cells(arena.Size());
      for (TCellId id = 0; id < arena.Size(); ++id)
        cells[id] = id;
      for (int p = 0; p < PositionsPerRoom; ++p) {
        std::shuffle(cells.begin(), cells.end(), random);
        std::vector<TCellId> boxes(cells.begin(), cells.begin() + boxCount);
        incremental.OfParent(boxes.data(), boxCount);
        for (std::size_t moved = 0; moved < boxCount; ++moved)
          for (int d = 0; d < DirectionCount; ++d) {
            const TCellId from = boxes[moved], to = arena.Next[from][d];
            const TCellId behind = arena.Next[from][OppositeDirection(d)]; // the vehicle's cell
            if (to == NoCell || behind == NoCell || std::find(boxes.begin(), boxes.end(), to) != boxes.end())
              continue;
            const int bound = incremental.OfPushedChild(boxes.data(), boxCount, moved, to);
            boxes[moved] = to;
            ASSERT_EQ(bound, full.Of(boxes.data(), boxCount)) << "position " << p << ", box " << moved;
            ASSERT_EQ(bound, std::min(CheapestByTrial(distance, boxes, 0, taken), Unreachable));
            boxes[moved] = from;
            // A goal macro moves one box by several pushes: the bound may fall by more than one.
            const TCellId further = arena.Next[to][d];
            if (further == NoCell || std::find(boxes.begin(), boxes.end(), further) != boxes.end()) continue;
            const int macroBound =
                incremental.OfPushedChild(boxes.data(), boxCount, moved, further, TLowerBound::NoneFrozen, 2);
            boxes[moved] = further;
            ASSERT_EQ(macroBound, full.Of(boxes.data(), boxCount)) << "position " << p << ", box " << moved;
            boxes[moved] = from;
            finite += bound < Unreachable;
            distinct += bound != previous;
            previous = bound;
          }
      }
    }
  EXPECT_GT(finite, 100) << "the positions should mostly have an assignment";
  EXPECT_GT(distinct, 100) << "the bounds should vary from child to child";
}
} // namespace

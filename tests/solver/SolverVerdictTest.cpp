// The solver's verdicts on small levels: dead squares, push-optimal solving, the any-solution
// search and the limits that turn a search into "unknown"; every solution it finds is driven and
// played through the game's rules.
#include "leveldata/LevelReport.h"
#include "leveldata/MovePlanner.h"
#include "leveldata/Replay.h"
#include "solver/Solver.h"
#include "tests/game/LevelPicture.h"
#include "tests/solver/CrowdedRoom.h"
#include "tests/solver/RandomRooms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <set>

namespace {
struct TVerdictCase {
  const char* Name;
  std::vector<std::string> Rows;
  bool Valid;          // no static error
  TSolveStatus Status; // every search's answer under generous limits
  int Pushes;          // push-optimal length when solved
};

void PrintTo(const TVerdictCase& c, std::ostream* out) { *out << c.Name; }

// The pushes played through the game's own rules finish the level (unless there is none: the
// game ends a level with every box home at the first step).
void ExpectPushesFinish(const TLevel& level, const std::vector<TPush>& pushes) {
  if (pushes.empty()) return;
  const TDrive drive = PlanDrive(level, pushes);
  ASSERT_TRUE(drive.Complete);
  const TReplayResult replay = ReplayKeys(level, drive.Keys);
  EXPECT_TRUE(replay.Finished && replay.Failure.empty()) << replay.Failure;
}

const TVerdictCase VerdictCases[] = {
    {"Corridor", {"11111", "1*#@1", "11111"}, true, TSolveStatus::Solved, 1},
    {"NoBoxes", {"111", "1*1", "111"}, true, TSolveStatus::Solved, 0},
    {"BoxAlreadyOnTarget", {"1111", "1*$1", "1111"}, true, TSolveStatus::Solved, 0},
    {"PushAroundCorner",
     {"111111", "1*0001", "10#001", "100001", "1000@1", "111111"},
     true,
     TSolveStatus::Solved,
     4},
    {"OpenBorderLeft", {"*#@1", "1111"}, false, TSolveStatus::Solved, 1},
    {"OpenBorderBehindABox", // the target lies in column 19, the board's last
     {"               11111", "               1*0#@", "               11111"},
     false,
     TSolveStatus::Solved,
     1},
    {"MoreBoxesThanTargets", {"111111", "1*##@1", "111111"}, true, TSolveStatus::Unsolvable, 0},
    {"MoreTargetsThanBoxes", {"111111", "1*#@@1", "111111"}, true, TSolveStatus::Solved, 1},
    {"FewerBoxesAllHome", {"11111", "1*$@1", "11111"}, true, TSolveStatus::Solved, 0},
    {"FewerBoxesBoxInCorner",
     {"111111", "1#0001", "10*0@1", "1000@1", "111111"},
     true,
     TSolveStatus::Unsolvable,
     0},
    {"FewerBoxesEmptyTargetInACorralIsNoWork", // the corral above the "$" may stay as it is
     {"11111111", "110@1111", "11$11111", "1*00#0@1", "11111111"},
     true,
     TSolveStatus::Solved,
     2},
    {"FewerBoxesCorralBoxNeedNotMove", // pushing the "$" into the corral first costs a push
     {"11111111", "11@11111", "11$11111", "1*00#0@1", "11111111"},
     true,
     TSolveStatus::Solved,
     2},
    {"FewerBoxesTheNearerTargetWins", // two pushes to the corner target, four to the other
     {"1111111", "1@00001", "10#0001", "1*000@1", "1111111"},
     true,
     TSolveStatus::Solved,
     2},
    {"NoStart", {"11111", "10#@1", "11111"}, false, TSolveStatus::Unknown, 0},
    {"BoxInCorner", {"11111", "1#001", "10*01", "100@1", "11111"}, true, TSolveStatus::Unsolvable, 0},
    {"BoxAlongWallWithoutTarget",
     {"1111111", "10#0001", "10*0001", "10000@1", "1111111"},
     true,
     TSolveStatus::Unsolvable,
     0},
    {"BoxesBlockEachOther", {"1111111", "1*##0@1", "10@0001", "1111111"}, true, TSolveStatus::Unsolvable, 0},
    {"BoxOutOfReach", {"11111", "1*0@1", "11111", "1#001", "11111"}, true, TSolveStatus::Unsolvable, 0},
    {"VehicleCannotGetBehindTheRightBox",
     {"11111111", "1@@#*#01", "11111111"},
     true,
     TSolveStatus::Unsolvable,
     0},
    {"BoxesEndFrozenOnTargetsAlongTheWall", // the last push freezes boxes that are all home
     {"1111111", "1@@@001", "10###01", "1000*01", "1111111"},
     true,
     TSolveStatus::Solved,
     6},
    {"TunnelMacroStopsOnTheFirstTargetInTheCorridor", // the box need not reach the far one
     {"111111111", "1*0#0@0@1", "111111111"},
     true,
     TSolveStatus::Solved,
     2},
    {"BoxPushedOneIntoACorridorLetsTheVehicleBy", // then back down and left: no further in
     {"1111111111", "1000000001", "1111011101", "1111011101", "1@00#00001", "1111*11111", "1111111111"},
     true,
     TSolveStatus::Solved,
     5},
    {"BoxLeavesItsCorridorWhenTheWayIsClear", // pushed out at once, a box costs two more pushes
     {"111111111", "100011101", "100000#01", "100011101", "100011101", "1*0000@01", "100000#01", "100@11101",
      "111111111"},
     true,
     TSolveStatus::Solved,
     13},
    {"GoalMacroGivesUpTheOnlyWay", // its goal macros cut every solution: the search goes on without
     {"1111111", "1000001", "10#0@01", "10#0101", "11010@1", "1@0#*11", "1111111"},
     true,
     TSolveStatus::Solved,
     10},
};

const TSearchKind SearchKinds[] = {TSearchKind::PushOptimal, TSearchKind::AnySolution, TSearchKind::Both};
const char* const SearchKindNames[] = {"Optimal", "Any", "Both"};
} // namespace

// Beside the type, where the test framework looks for it.
void PrintTo(TSearchKind kind, std::ostream* out) { *out << SearchKindNames[static_cast<int>(kind)]; }

namespace {

class LevelVerdict : public ::testing::TestWithParam<std::tuple<TVerdictCase, TSearchKind>> {};

// Every search agrees on the verdict; a solution of any search finishes the level, and one
// called push-optimal has the fewest pushes.
TEST_P(LevelVerdict, StaticChecksAndSolverAgreeWithTheCase) {
  const auto& [c, search] = GetParam();
  const TLevel level = LevelOf(c.Rows);
  const TLevelReport report = InspectLevel(level);
  EXPECT_EQ(report.Errors.empty(), c.Valid) << (report.Errors.empty() ? "" : report.Errors.front());
  TSolveLimits limits;
  limits.Search = search;
  limits.Pruning.GoalMacros = true;
  const TSolveResult solved = SolveLevel(level, limits);
  EXPECT_EQ(solved.Status, c.Status) << solved.Reason;
  if (solved.Status != TSolveStatus::Solved) return;
  ExpectPushesFinish(level, solved.Pushes);
  EXPECT_EQ(solved.PushOptimal, search != TSearchKind::AnySolution || c.Pushes == 0);
  if (solved.PushOptimal) {
    EXPECT_EQ(static_cast<int>(solved.Pushes.size()), c.Pushes);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelVerdict,
                         ::testing::Combine(::testing::ValuesIn(VerdictCases),
                                            ::testing::ValuesIn(SearchKinds)),
                         [](const auto& info) {
                           const int kind = static_cast<int>(std::get<1>(info.param));
                           return std::string(std::get<0>(info.param).Name) + SearchKindNames[kind];
                         });

TEST(Solver, DeadSquaresAreCornersAndWallsWithoutTargets) {
  const TLevel level = LevelOf({"111111", "1*0001", "100001", "1000@1", "111111"});
  const std::vector<bool> live = LiveSquares(level);
  const auto isLive = [&](int x, int y) { return static_cast<bool>(live[BoardIndex({x, y})]); };
  EXPECT_FALSE(isLive(1, 1)) << "corner";
  EXPECT_FALSE(isLive(2, 1)) << "top wall, no target on it";
  EXPECT_FALSE(isLive(1, 2)) << "left wall, no target on it";
  EXPECT_TRUE(isLive(2, 2));
  EXPECT_FALSE(isLive(4, 1)) << "corner, although its wall leads to the target";
  EXPECT_TRUE(isLive(4, 2)) << "right wall holds the target";
  EXPECT_TRUE(isLive(2, 3)) << "bottom wall holds the target";
  EXPECT_TRUE(isLive(4, 3)) << "the target itself, in a corner";
}

TEST(Solver, ResultIsPushOptimalWhereWalkingIsLong) {
  // The wall above the box forbids the direct two pushes down: right, down, down, left is the
  // shortest, and the vehicle walks round the pillars between them.
  const TLevel level = LevelOf({"1111111", "1*00001", "1010101", "10#0001", "1000101", "10@0001", "1111111"});
  const TSolveResult solved = SolveLevel(level, TSolveLimits{});
  ASSERT_EQ(solved.Status, TSolveStatus::Solved);
  ASSERT_EQ(solved.Pushes.size(), 4u);
  EXPECT_EQ(solved.Pushes[0].BoxCell, (TPoint{2, 3}));
  EXPECT_EQ(solved.Pushes[0].Direction, 1) << "first push to the right";
}

TEST(Solver, LimitsGiveUnknownNeverUnsolvable) {
  // Roomy enough that no search can end within a few hundred bytes or no time at all.
  const std::vector<std::string> rows{"1111111111", "1*00000001", "10#0#0#001", "1000000001",
                                      "10#0#0#001", "10000000@1", "10@@@@@001", "1111111111"};
  for (TSearchKind search : SearchKinds) {
    TSolveLimits tinyMemory;
    tinyMemory.Search = search;
    tinyMemory.MaxMemoryBytes = 1024;
    const TSolveResult outOfMemory = SolveLevel(LevelOf(rows), tinyMemory);
    EXPECT_EQ(outOfMemory.Status, TSolveStatus::Unknown);
    EXPECT_NE(outOfMemory.Reason.find("memory"), std::string::npos) << outOfMemory.Reason;
    TSolveLimits noTime;
    noTime.Search = search;
    noTime.MaxSeconds = 0;
    const TSolveResult outOfTime = SolveLevel(LevelOf(rows), noTime);
    EXPECT_EQ(outOfTime.Status, TSolveStatus::Unknown);
    EXPECT_NE(outOfTime.Reason.find("time"), std::string::npos) << outOfTime.Reason;
  }
}

// The any-solution search's orders, box moves in the default ranking and in one that counts the
// targets held and adds the bound to the weight.
struct TAnyOrderCase {
  TAnySearchOrder Order;
  TBoxMoveRanking Ranking;
};
const TAnyOrderCase AnyOrderCases[] = {{TAnySearchOrder::Mixed, {}},
                                       {TAnySearchOrder::Weighted, {}},
                                       {TAnySearchOrder::Features, {}},
                                       {TAnySearchOrder::BoxMoves, {}},
                                       {TAnySearchOrder::BoxMoves, {true, 4}}};

// Random rooms that the push-optimal search exhausts with its plainest pruning: with all their
// pruning, the push-optimal search must find the same lengths and the any-solution search, in
// every order, the same verdicts, with solutions that play and are no shorter. In the smaller
// rooms every verdict and push-optimal length is held to the breadth-first search's as well.
// tunnelsCut counts the rooms where the push-optimal search with every technique stored fewer
// positions with tunnel macros than without.
// firstRoom: the rooms before it are made but not searched, so that the rooms of one seed can be
// searched in shares.
void ExpectNoVerdictChangesOnRandomRooms(int side, int roomCount, unsigned seed, bool breadthFirst,
                                         bool corridors = false, int* tunnelsCut = nullptr,
                                         int firstRoom = 0) {
  std::mt19937 random(seed);
  int solvedCount = 0, unsolvableCount = 0;
  for (int room = 0; room < roomCount; ++room) {
    const std::vector<std::string> rows =
        corridors ? RandomCorridors(random, side) : RandomRoom(random, side);
    if (rows.empty() || room < firstRoom) continue;
    const TLevel level = LevelOf(rows);
    TSolveLimits plain;
    plain.Search = TSearchKind::PushOptimal;
    plain.Pruning.FrozenBoxes = plain.Pruning.Corrals = plain.Pruning.Matching = false; // only dead cells,
    // 2x2 blocks and each box's nearest target
    plain.Pruning.TunnelMacros = false;
    const TSolveResult reference = SolveLevel(level, plain);
    TSolveLimits limits;
    limits.Search = TSearchKind::PushOptimal;
    limits.Pruning.GoalMacros = limits.Pruning.CorralDeadlocks = limits.Pruning.TunnelMacros = true;
    const TSolveResult optimal = SolveLevel(level, limits);
    if (tunnelsCut) {
      limits.Pruning.TunnelMacros = false;
      *tunnelsCut += optimal.Positions < SolveLevel(level, limits).Positions;
      limits.Pruning.TunnelMacros = true;
    }
    limits.Search = TSearchKind::AnySolution;
    std::vector<TSolveResult> anyOrders; // by each order of the any-solution search
    for (const TAnyOrderCase& order : AnyOrderCases) {
      limits.AnyOrder = order.Order;
      limits.Ranking = order.Ranking;
      anyOrders.push_back(SolveLevel(level, limits));
    }
    ASSERT_NE(reference.Status, TSolveStatus::Unknown);
    std::string picture;
    for (const std::string& row : rows)
      picture += row + "\n";
    if (breadthFirst) {
      const int fewest = FewestPushesByBreadthFirstSearch(rows);
      ASSERT_EQ(fewest >= 0, optimal.Status == TSolveStatus::Solved) << picture;
      if (fewest >= 0) {
        ASSERT_EQ(static_cast<int>(optimal.Pushes.size()), fewest) << picture;
      }
    }
    ASSERT_EQ(optimal.Status, reference.Status) << picture << optimal.Reason;
    for (const TSolveResult& any : anyOrders)
      ASSERT_EQ(any.Status, reference.Status) << picture << any.Reason;
    if (reference.Status != TSolveStatus::Solved) {
      ++unsolvableCount;
      continue;
    }
    ++solvedCount;
    EXPECT_EQ(optimal.Pushes.size(), reference.Pushes.size()) << picture;
    ExpectPushesFinish(level, optimal.Pushes);
    for (const TSolveResult& any : anyOrders) {
      EXPECT_GE(any.Pushes.size(), reference.Pushes.size()) << picture;
      ExpectPushesFinish(level, any.Pushes);
    }
  }
  EXPECT_GT(solvedCount, (roomCount - firstRoom) / 20) << "the rooms should mix both verdicts";
  EXPECT_GT(unsolvableCount, (roomCount - firstRoom) / 20) << "the rooms should mix both verdicts";
}

TEST(Solver, PruningAndSearchOrderChangeNoVerdictOnRandomRooms) {
  ExpectNoVerdictChangesOnRandomRooms(9, 1000, 12, false);
}

// Tighter rooms, where boxes often stand where they enter the targets' area and goal macros cut.
TEST(Solver, PruningAndSearchOrderChangeNoVerdictOnSmallRandomRooms) {
  ExpectNoVerdictChangesOnRandomRooms(7, 3000, 13, true);
}

// Rooms of corridors, where many boxes are pushed along corridors and tunnel macros apply. The
// rooms are searched in shares, each a test of its own, so that they run side by side.
class RandomCorridorRooms : public testing::TestWithParam<int> {};

TEST_P(RandomCorridorRooms, PruningAndSearchOrderChangeNoVerdict) {
  constexpr int RoomCount = 2000, Shares = 4;
  constexpr int ShareRooms = RoomCount / Shares;
  const int firstRoom = GetParam() * ShareRooms;
  int tunnelsCut = 0;
  ExpectNoVerdictChangesOnRandomRooms(9, firstRoom + ShareRooms, 14, true, true, &tunnelsCut, firstRoom);
  EXPECT_GT(tunnelsCut, ShareRooms / 100) << "tunnel macros should cut positions in many rooms";
}

INSTANTIATE_TEST_SUITE_P(Solver, RandomCorridorRooms, testing::Range(0, 4));

TEST(Solver, CrowdedLevelIsSolvedByTheAnySolutionSearchWhereThePushOptimalOneRunsOutOfMemory) {
  TSolveLimits limits;
  limits.MaxMemoryBytes = CrowdedRoomMemory;
  limits.Search = TSearchKind::PushOptimal;
  const TSolveResult optimal = SolveLevel(LevelOf(CrowdedRoom), limits);
  EXPECT_EQ(optimal.Status, TSolveStatus::Unknown);
  EXPECT_NE(optimal.Reason.find("memory"), std::string::npos) << optimal.Reason;
  limits.Search = TSearchKind::Both;
  const TSolveResult both = SolveLevel(LevelOf(CrowdedRoom), limits);
  ASSERT_EQ(both.Status, TSolveStatus::Solved) << both.Reason;
  EXPECT_FALSE(both.PushOptimal);
  ExpectPushesFinish(LevelOf(CrowdedRoom), both.Pushes);
}

// Once the push-optimal search gives up, its thread searches by box moves, whose answer is the
// level's: a box taken across an open room is one box move, where the single pushes need an
// expansion a push, more than the limit allows any of the other searches.
TEST(Solver, ThePushOptimalThreadSearchesByBoxMovesOnceItsSearchGivesUp) {
  const TLevel level =
      LevelOf({"11111111", "1*000001", "10#00001", "10000001", "10000001", "100000@1", "11111111"});
  TSolveLimits limits;
  limits.MaxExpansions = 3; // the box is seven pushes from its target
  for (TAnySearchOrder order :
       {TAnySearchOrder::Mixed, TAnySearchOrder::Features, TAnySearchOrder::Weighted}) {
    limits.Search = TSearchKind::AnySolution;
    limits.AnyOrder = order;
    EXPECT_EQ(SolveLevel(level, limits).Status, TSolveStatus::Unknown) << static_cast<int>(order);
  }
  limits.Search = TSearchKind::Both;
  const TSolveResult both = SolveLevel(level, limits);
  ASSERT_EQ(both.Status, TSolveStatus::Solved) << both.Reason;
  EXPECT_FALSE(both.PushOptimal);
  ExpectPushesFinish(level, both.Pushes);
}

// The memory a search beside this one has let go for good is this one's too: the crowded room, too
// large for the any-solution search's own bytes, is solved with those given up beside it.
TEST(Solver, ASearchUsesTheMemoryTheOtherHasGivenUp) {
  std::atomic<std::size_t> givenUp{0};
  TSolveLimits limits;
  limits.Search = TSearchKind::AnySolution;
  limits.MaxMemoryBytes = CrowdedRoomMemory / 8;
  limits.MemoryGivenUp = &givenUp;
  const TSolveResult alone = SolveLevel(LevelOf(CrowdedRoom), limits);
  EXPECT_EQ(alone.Status, TSolveStatus::Unknown);
  EXPECT_NE(alone.Reason.find("memory"), std::string::npos) << alone.Reason;
  givenUp = CrowdedRoomMemory;
  const TSolveResult helped = SolveLevel(LevelOf(CrowdedRoom), limits);
  ASSERT_EQ(helped.Status, TSolveStatus::Solved) << helped.Reason;
  ExpectPushesFinish(LevelOf(CrowdedRoom), helped.Pushes);
}

// Each search stops, unanswered, once the search beside it has settled the level.
TEST(Solver, EachSearchStopsOnceTheOtherHasSettledTheLevel) {
  const std::atomic<bool> settled{true};
  TSolveLimits limits;
  limits.Settled = &settled;
  for (TSearchKind search : {TSearchKind::PushOptimal, TSearchKind::AnySolution}) {
    limits.Search = search;
    const TSolveResult result = SolveLevel(LevelOf(CrowdedRoom), limits);
    EXPECT_EQ(result.Status, TSolveStatus::Unknown) << static_cast<int>(search);
    EXPECT_EQ(result.Reason, "settled by the other search") << static_cast<int>(search);
  }
}

} // namespace

// The searches' time: when the budget stops a search on a clock stepped by hand (a stretch
// between looks, a large growth foreseen from the last one measured, the work kept for after),
// what the memory tally says a growth allocates, and searches that share one start.
#include "solver/TimeBudget.h"
#include "solver/AnySolutionSearch.h"
#include "solver/BlockArray.h"
#include "solver/MemoryTally.h"
#include "solver/PushOptimalSearch.h"
#include "tests/game/LevelPicture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {
constexpr std::size_t MiB = std::size_t(1) << 20;

// A budget on a clock that moves only when the test moves it.
struct TSteppedBudget {
  explicit TSteppedBudget(double deadline, double windDown = 0)
      : Budget([this] { return Now; }, deadline, windDown) {}
  double Now = 0; // s
  TTimeBudget Budget;
};

TEST(TimeBudget, StopsWhenTheNextStretchAndTheWindDownNoLongerFit) {
  TSteppedBudget timed(10, 0.5);
  EXPECT_FALSE(timed.Budget.MustStop(true, 0, 0));
  timed.Now = 1; // a stretch of 1 s between looks
  EXPECT_FALSE(timed.Budget.MustStop(true, 0, 0));
  timed.Now = 7.4; // 7.4 + a stretch of 6.4 s cannot end by 10
  EXPECT_TRUE(timed.Budget.MustStop(true, 0, 0));
  TSteppedBudget steady(10, 0.5);
  for (double t = 0; t < 8.4; t += 0.1) {
    steady.Now = t;
    ASSERT_FALSE(steady.Budget.MustStop(true, 0, 0)) << "at " << t << " s";
  }
  steady.Now = 9.4; // a stretch of 1 s, then the wind-down of 0.5 s: past 10
  EXPECT_TRUE(steady.Budget.MustStop(true, 0, 0));
  // Between looks the clock is not read, however late it is.
  steady.Now = 100;
  EXPECT_FALSE(steady.Budget.MustStop(false, MiB / 2, 0));
}

TEST(TimeBudget, ForeseesALargeGrowthAtTheRateTheLastOneTook) {
  TSteppedBudget timed(10);
  // An expansion that grows 8 MiB and takes 0.08 s: 10 ns a byte, the held bytes doubling.
  timed.Now = 1;
  ASSERT_FALSE(timed.Budget.MustStop(false, 8 * MiB, 4 * MiB));
  timed.Now = 1.08;
  ASSERT_FALSE(timed.Budget.MustStop(false, 0, 8 * MiB));
  EXPECT_NEAR(timed.Budget.SecondsPerGrowthByte(), 0.08 / (8 * MiB), 1e-15);
  // A growth of 100 MiB is foreseen at 1.05 s with its margin of 1.5: 1.57 s.
  timed.Now = 8.3;
  EXPECT_FALSE(timed.Budget.MustStop(false, 100 * MiB, 8 * MiB)) << "ends at 9.87 s";
  timed.Now = 8.5; // the growth has not been made yet: still foreseen, now ending at 10.07 s
  EXPECT_TRUE(timed.Budget.MustStop(false, 100 * MiB, 8 * MiB));
  // The same expansion without a large growth may start: small growths are not foreseen.
  EXPECT_FALSE(timed.Budget.MustStop(false, MiB / 2, 8 * MiB));
}

TEST(TimeBudget, LearnsOnlyFromAGrowthThatWasMade) {
  TSteppedBudget timed(100);
  const double firstRate = timed.Budget.SecondsPerGrowthByte();
  // Looked at before an expansion that did not make its growth yet: held bytes unchanged.
  timed.Now = 1;
  ASSERT_FALSE(timed.Budget.MustStop(false, 8 * MiB, 4 * MiB));
  timed.Now = 1.000001;
  ASSERT_FALSE(timed.Budget.MustStop(false, 8 * MiB, 4 * MiB));
  EXPECT_EQ(timed.Budget.SecondsPerGrowthByte(), firstRate);
  // Made in the next: 0.4 s for 8 MiB.
  timed.Now = 1.400001;
  ASSERT_FALSE(timed.Budget.MustStop(false, 0, 8 * MiB));
  EXPECT_NEAR(timed.Budget.SecondsPerGrowthByte(), 0.4 / (8 * MiB), 1e-15);
  // Foreseen, then not due after all; the bytes held rise expansions later, unlooked at: the
  // time since the look is not the growth's.
  timed.Now = 2;
  ASSERT_FALSE(timed.Budget.MustStop(false, 16 * MiB, 8 * MiB));
  timed.Now = 2.001;
  ASSERT_FALSE(timed.Budget.MustStop(false, 0, 8 * MiB));
  timed.Now = 7;
  ASSERT_FALSE(timed.Budget.MustStop(false, 0, 16 * MiB));
  EXPECT_NEAR(timed.Budget.SecondsPerGrowthByte(), 0.4 / (8 * MiB), 1e-15);
}

// Each growth below is made in the expansion after its look: the held bytes rise by half of it.
void TimeGrowth(TSteppedBudget& timed, std::size_t bytes, double seconds,
                TGrowthKind kind = TGrowthKind::Copy) {
  ASSERT_FALSE(timed.Budget.MustStop(false, bytes, 0, kind));
  timed.Now += seconds;
  ASSERT_FALSE(timed.Budget.MustStop(false, 0, bytes / 2));
}

// A rehash of the index takes far longer a byte than a block added to the keys: a block timed
// after a rehash must not make the next rehash look as quick, nor the reverse.
TEST(TimeBudget, ForeseesARehashAtTheRateOfTheLastRehash) {
  TSteppedBudget timed(10);
  TimeGrowth(timed, 32 * MiB, 32 * MiB * 16e-9, TGrowthKind::Rehash);
  TimeGrowth(timed, 64 * MiB, 64 * MiB * 1e-9, TGrowthKind::Copy);
  EXPECT_NEAR(timed.Budget.SecondsPerGrowthByte(TGrowthKind::Rehash), 16e-9, 1e-15);
  EXPECT_NEAR(timed.Budget.SecondsPerGrowthByte(TGrowthKind::Copy), 1e-9, 1e-15);
  // At 8.5 s, a rehash of 64 MiB is foreseen at 1.07 s, with its margin of 1.5 at 1.61 s: past 10;
  // a block of 64 MiB, at 0.1 s, still fits.
  timed.Now = 8.5;
  EXPECT_TRUE(timed.Budget.MustStop(false, 64 * MiB, 64 * MiB, TGrowthKind::Rehash));
  EXPECT_FALSE(timed.Budget.MustStop(false, 64 * MiB, 64 * MiB, TGrowthKind::Copy));
}

// A growth far smaller than the largest one timed, mostly in the cache, would foresee the next
// large one too fast: it may raise the rate but not lower it. One a quarter as large still counts.
TEST(TimeBudget, ASmallGrowthDoesNotLowerTheRateOfTheLargeOnes) {
  TSteppedBudget timed(100);
  TimeGrowth(timed, 64 * MiB, 64 * MiB * 4e-9);
  TimeGrowth(timed, 1 * MiB, 1 * MiB * 1e-9);
  EXPECT_NEAR(timed.Budget.SecondsPerGrowthByte(), 4e-9, 1e-15);
  TimeGrowth(timed, 1 * MiB, 1 * MiB * 6e-9);
  EXPECT_NEAR(timed.Budget.SecondsPerGrowthByte(), 6e-9, 1e-15);
  TimeGrowth(timed, 16 * MiB, 16 * MiB * 2e-9);
  EXPECT_NEAR(timed.Budget.SecondsPerGrowthByte(), 2e-9, 1e-15);
}

TEST(TimeBudget, AGrowthIsNotCountedInTheStretchBetweenLooks) {
  TSteppedBudget timed(3.5);
  ASSERT_FALSE(timed.Budget.MustStop(true, 0, 0));
  // Between two looks, 0.01 s apart but for a growth of 3 s.
  timed.Now = 0.005;
  ASSERT_FALSE(timed.Budget.MustStop(false, 8 * MiB, 4 * MiB));
  timed.Now = 3.005;
  ASSERT_FALSE(timed.Budget.MustStop(false, 0, 8 * MiB));
  // The next stretch is foreseen at 0.01 s, ending by 3.02 s, not 3 s later.
  timed.Now = 3.01;
  EXPECT_FALSE(timed.Budget.MustStop(true, 0, 8 * MiB));
}

TEST(MemoryTally, AGrowthAllocatesTheNewArrayAndHoldsTheOldOneUntilItIsCopied) {
  std::vector<std::uint32_t> full(1000);
  full.shrink_to_fit();
  const std::vector<std::uint32_t> roomy(10, 0);
  TMemoryTally growing;
  growing.Add(full, 1);
  EXPECT_NEAR(growing.Held(), 4000.0, 2);
  EXPECT_NEAR(growing.Peak(), 12000.0, 4) << "the new array of 2000 and the old one of 1000";
  EXPECT_NEAR(growing.Growth(), 8000.0, 4);
  TMemoryTally still;
  still.Add(full, 0);
  still.Add(roomy, 0);
  EXPECT_EQ(still.Growth(), 0u);
  EXPECT_EQ(still.Held(), still.Peak());
}

// A block array holds its records and no more than a block and its table of blocks besides, and
// foresees the blocks that records to come take, at the edges of its blocks too.
TEST(MemoryTally, ABlockArrayGrowsByTheBlocksItsRecordsNeed) {
  constexpr std::size_t Block = TBlockArray<std::uint32_t>::BlockRecords;
  constexpr std::size_t BlockBytes = Block * 3 * sizeof(std::uint32_t);
  constexpr std::size_t TableBytes = 64; // the table of a few blocks, bytes
  for (const std::size_t count : {std::size_t(0), std::size_t(1), Block - 1, Block, 3 * Block + 1})
    for (const std::size_t more : {std::size_t(0), std::size_t(1), Block}) {
      SCOPED_TRACE(std::to_string(count) + " records and " + std::to_string(more) + " more");
      TBlockArray<std::uint32_t> array(3);
      for (std::size_t i = 0; i < count; ++i)
        array.Append()[2] = static_cast<std::uint32_t>(i);
      TMemoryTally foreseen, held;
      array.Tally(foreseen, more);
      for (std::size_t i = 0; i < more; ++i)
        array.Append()[2] = static_cast<std::uint32_t>(count + i);
      array.Tally(held, 0);
      EXPECT_GE(foreseen.Peak(), held.Held());
      EXPECT_LT(foreseen.Peak(), held.Held() + BlockBytes / 2) << "no block more than the records need";
      EXPECT_GE(held.Held(), (count + more) * 3 * sizeof(std::uint32_t));
      EXPECT_LT(held.Held(), (count + more) * 3 * sizeof(std::uint32_t) + BlockBytes + TableBytes);
      for (std::size_t i = 0; i < count + more; ++i)
        ASSERT_EQ(array[i][2], i);
    }
}

TEST(SearchTime, RunsFromTheStartTheLimitsGive) {
  // Roomy: no search ends at once on its own.
  const TLevel level = LevelOf({"1111111111", "1*00000001", "10#0#0#001", "1000000001", "10#0#0#001",
                                "10000000@1", "10@@@@@001", "1111111111"});
  const TArena arena = BuildArena(level);
  std::vector<TCellId> start;
  for (TCellId id = 0; id < arena.Size(); ++id)
    if (IsBoxCode(level.Board[BoardIndex(arena.Cells[id])])) start.push_back(id);
  start.push_back(arena.Id(level.Starts.back()));
  TSolveLimits spent;
  spent.MaxSeconds = 2;
  spent.Started = std::chrono::steady_clock::now() - std::chrono::seconds(2);
  for (auto search : {SearchPushOptimal, SearchAnySolution}) {
    const TSolveResult result = search(arena, start, spent);
    EXPECT_EQ(result.Status, TSolveStatus::Unknown);
    EXPECT_EQ(result.Reason, "time limit reached");
    EXPECT_LE(result.Positions, 1u) << "stopped before its first expansion";
  }
}
} // namespace

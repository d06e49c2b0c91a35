// The solver's memory bound, held by what it allocates: every allocation of this program is
// counted, and a search given a bound never has more live bytes than the bound on top of what
// the level's fixed tables take. A program of its own, since it replaces operator new.
#include "solver/Solver.h"
#include "tests/game/LevelPicture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define CRANDEL3D_COUNT_ALLOCATIONS 0 // the sanitizer owns operator new
#else
#define CRANDEL3D_COUNT_ALLOCATIONS 1
#endif

namespace {
// The searches allocate from two threads at once.
std::atomic<std::size_t> LiveBytes{0}; // allocated and not yet freed, bytes
std::atomic<std::size_t> PeakBytes{0}; // the most ever live since the last reset, bytes
constexpr std::size_t SizeHeader = alignof(std::max_align_t); // holds each block's size
} // namespace

#if CRANDEL3D_COUNT_ALLOCATIONS
void* operator new(std::size_t size) {
  char* block = static_cast<char*>(std::malloc(size + SizeHeader));
  if (block == nullptr) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  const std::size_t live = LiveBytes += size;
  std::size_t peak = PeakBytes;
  while (live > peak && !PeakBytes.compare_exchange_weak(peak, live)) {
  }
  return block + SizeHeader;
}
void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  char* block = static_cast<char*>(pointer) - SizeHeader;
  LiveBytes -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}
void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }
#endif

namespace {
// Twelve boxes crowded in a room: the push-optimal search cannot end within the bounds below.
const std::vector<std::string> Hall{"1111111111", "1*00000001", "10#@#@#@01", "10@#@#@#01", "10#@#@#@01",
                                    "10@#@#@#01", "10#@#@#@01", "10@#@#@#01", "1000000001", "1111111111"};
constexpr std::size_t FixedTablesBytes = 200 * 1024; // arena, distance tables, one position's board

TEST(SolverMemory, NoSearchHoldsMoreThanItsBound) {
  if (!CRANDEL3D_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted in a sanitized build";
  const TLevel level = LevelOf(Hall);
  const std::pair<TSearchKind, TAnySearchOrder> searches[] = {
      {TSearchKind::PushOptimal, TAnySearchOrder::Mixed},
      {TSearchKind::AnySolution, TAnySearchOrder::Mixed},
      {TSearchKind::AnySolution, TAnySearchOrder::Features},
      {TSearchKind::AnySolution, TAnySearchOrder::BoxMoves},
      {TSearchKind::Both, TAnySearchOrder::Mixed}};
  for (const auto& [search, order] : searches)
    for (std::size_t bound : {std::size_t(1) << 20, std::size_t(3) << 20}) {
      TSolveLimits limits;
      limits.Search = search;
      limits.AnyOrder = order;
      limits.MaxMemoryBytes = bound;
      limits.MaxSeconds = 60;
      const std::size_t before = LiveBytes;
      PeakBytes = LiveBytes.load();
      const TSolveResult result = SolveLevel(level, limits);
      EXPECT_LE(PeakBytes - before, bound + FixedTablesBytes)
          << "search " << static_cast<int>(search) << ", order " << static_cast<int>(order) << ", bound "
          << bound;
      if (search != TSearchKind::PushOptimal) continue;
      EXPECT_EQ(result.Status, TSolveStatus::Unknown) << "the room should outlast the bound";
      EXPECT_NE(result.Reason.find("memory"), std::string::npos) << result.Reason;
      EXPECT_GT(PeakBytes - before, bound / 3) << "the bound should be used, not feared";
    }
}
} // namespace

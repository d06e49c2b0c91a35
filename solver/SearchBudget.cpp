// The searches' limits: the memory every time, the clock and the settled flag now and then.
#include "solver/SearchBudget.h"

#include "solver/Clock.h"

#include <utility>

namespace {
// Of the time, what is kept for the work after the search: letting its arrays go, the other
// search's end, and the solution's drive and replay.
constexpr double WindDownShare = 0.01;

std::chrono::steady_clock::time_point StartOf(const TSolveLimits& limits) {
  return limits.Started == std::chrono::steady_clock::time_point{} ? std::chrono::steady_clock::now()
                                                                   : limits.Started;
}
} // namespace

TSearchBudget::TSearchBudget(const TSolveLimits& limits, std::size_t expansionsPerLook)
    : Limits(limits), Started(StartOf(limits)), Time([started = Started] { return SecondsSince(started); },
                                                     limits.MaxSeconds, limits.MaxSeconds * WindDownShare),
      ExpansionsPerLook(expansionsPerLook) {}

const char* TSearchBudget::StopBeforeExpansion(const TMemoryTally& memory, TBoundTables& tables) {
  // Memory first: a store past its most positions is beyond any limit, and would otherwise be
  // foreseen as a growth that never ends in time.
  const std::size_t memoryBytes = Limits.MemoryBytes();
  if (memory.Peak() > memoryBytes || !tables.StartExpansion(memoryBytes - memory.Peak()))
    return "memory limit reached";
  if (Limits.MaxExpansions != 0 && Expansions >= Limits.MaxExpansions) return "expansion limit reached";
  const bool regularLook = Expansions++ % ExpansionsPerLook == 0;
  const TGrowthKind kind = memory.RehashesIndex() ? TGrowthKind::Rehash : TGrowthKind::Copy;
  if (Time.MustStop(regularLook, memory.Growth(), memory.Held(), kind)) return "time limit reached";
  if (regularLook && Limits.SettledElsewhere()) return "settled by the other search";
  return nullptr;
}

TSolveResult TSearchBudget::Finish(TSolveResult result, TSolveStatus status, std::string reason,
                                   std::size_t positions) const {
  result.Status = status;
  result.Reason = std::move(reason);
  result.Positions = positions;
  result.Seconds = SecondsSince(Started);
  return result;
}

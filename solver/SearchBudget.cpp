// The searches' limits: the clock and the settled flag now and then, the memory every time.
#include "solver/SearchBudget.h"

#include "solver/Clock.h"

#include <utility>

TSearchBudget::TSearchBudget(const TSolveLimits& limits, std::size_t expansionsPerLook)
    : Limits(limits), Started(std::chrono::steady_clock::now()), ExpansionsPerLook(expansionsPerLook) {}

const char* TSearchBudget::StopBeforeExpansion(std::size_t bytesAfterExpansion, TBoundTables& tables) {
  if (Expansions++ % ExpansionsPerLook == 0) {
    if (SecondsSince(Started) > Limits.MaxSeconds) return "time limit reached";
    if (Limits.SettledElsewhere()) return "settled by the other search";
  }
  if (bytesAfterExpansion > Limits.MaxMemoryBytes ||
      !tables.StartExpansion(Limits.MaxMemoryBytes - bytesAfterExpansion))
    return "memory limit reached";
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

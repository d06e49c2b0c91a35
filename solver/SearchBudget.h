// What a search may spend, looked at before each expansion: its time, its memory, and whether
// the search beside it has already settled the level. Both searches stop by this one budget.
#pragma once

#include "solver/BoundTables.h"
#include "solver/MemoryTally.h"
#include "solver/Solver.h"
#include "solver/TimeBudget.h"

#include <chrono>
#include <cstddef>
#include <string>

class TSearchBudget {
public:
  // The clock runs from the limits' start, or from here when they have none; it is read once
  // every expansionsPerLook expansions, as reading it costs more than a cheap expansion, and
  // around the expansions that grow large arrays.
  TSearchBudget(const TSolveLimits& limits, std::size_t expansionsPerLook);

  // Before an expansion with what its arrays hold and may grow to: the reason the search must
  // stop, or nullptr when it may go on, with what memory is left given to the bound's tables.
  const char* StopBeforeExpansion(const TMemoryTally& memory, TBoundTables& tables);
  // The search's result, with its time and the positions it stored.
  TSolveResult Finish(TSolveResult result, TSolveStatus status, std::string reason,
                      std::size_t positions) const;

private:
  const TSolveLimits& Limits;
  std::chrono::steady_clock::time_point Started;
  TTimeBudget Time;
  std::size_t ExpansionsPerLook;
  std::size_t Expansions = 0;
};

// The any-solution search: best-first over pushes, guided by a lower bound on the pushes left; a
// solution of no proven length, found long before the push-optimal search on crowded levels.
#pragma once

#include "Arena.h"
#include "Solver.h"

#include <memory>
#include <vector>

// It can be run in parts: each run goes on where the last one stopped.
class TAnySolutionSearch {
public:
  // From a start position (sorted box cells, then the vehicle's normalised cell) not yet solved.
  TAnySolutionSearch(const TArena& arena, const std::vector<TCellId>& start, const TPruning& pruning,
                     TAnySearchOrder order = TAnySearchOrder::Mixed);
  ~TAnySolutionSearch();
  // Searches on for up to maxSeconds within maxMemoryBytes; Unknown when stopped by either, or
  // when settled is set.
  TSolveResult Run(double maxSeconds, std::size_t maxMemoryBytes, const std::atomic<bool>* settled = nullptr);
  // What the search holds, counting room for the next expansion, bytes.
  std::size_t Bytes() const;

private:
  struct TState;
  std::unique_ptr<TState> State;
};

// One run of the any-solution search within the limits, in their order.
TSolveResult SearchAnySolution(const TArena& arena, const std::vector<TCellId>& start,
                               const TSolveLimits& limits);

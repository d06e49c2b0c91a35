// The two searches behind SolveLevel, each from a start position (sorted box cells, then the
// vehicle's normalised cell) that is not yet solved, within its own share of time and memory.
#pragma once

#include "PushSpace.h"
#include "Solver.h"

#include <vector>

// Breadth-first over pushes: the first solution found has the fewest pushes.
TSolveResult SearchPushOptimal(const TArena& arena, const std::vector<TCellId>& start,
                               const TSolveLimits& limits);

// Best-first over pushes, guided by a lower bound on the pushes left: a solution of no proven
// length, found long before the breadth-first search on crowded levels.
TSolveResult SearchAnySolution(const TArena& arena, const std::vector<TCellId>& start,
                               const TSolveLimits& limits);

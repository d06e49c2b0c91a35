// The any-solution search: best-first over pushes, guided by a lower bound on the pushes left; a
// solution of no proven length, found long before the push-optimal search on crowded levels.
#pragma once

#include "solver/Arena.h"
#include "solver/Solver.h"

#include <vector>

// From a start position (sorted box cells, then the vehicle's normalised cell) not yet solved,
// within the limits and in their order; Unknown when stopped by a limit or by a search beside it
// that has settled the level.
TSolveResult SearchAnySolution(const TArena& arena, const std::vector<TCellId>& start,
                               const TSolveLimits& limits);

// The push-optimal search: A* over pushes with the assignment bound, so the first solution found
// has the fewest pushes.
#pragma once

#include "solver/Arena.h"
#include "solver/Solver.h"

#include <vector>

// From a start position (sorted box cells, then the vehicle's normalised cell) not yet solved.
TSolveResult SearchPushOptimal(const TArena& arena, const std::vector<TCellId>& start,
                               const TSolveLimits& limits);

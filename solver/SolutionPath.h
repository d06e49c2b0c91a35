// The pushes that lead from the start position to a stored position, read back by parents.
#pragma once

#include "solver/PositionStore.h"
#include "solver/Solver.h"

#include <vector>

std::vector<TPush> PushesAlong(const TArena& arena, const TPositionStore& store, std::uint32_t last,
                               std::size_t boxCount);

// The cells of a level's boxes on the solver's arena, in cell order: the box part of a position's key.
#pragma once

#include "solver/Arena.h"

#include <vector>

inline std::vector<TCellId> BoxesOf(const TLevel& level, const TArena& arena) {
  std::vector<TCellId> boxes;
  for (TCellId id = 0; id < arena.Size(); ++id)
    if (IsBoxCode(level.Board[BoardIndex(arena.Cells[id])])) boxes.push_back(id);
  return boxes;
}

// A level as the solver sees it: the board the game would load and every start cell it marks,
// with the directions of travel and the cell codes that matter for pushing.
#pragma once

#include "Board.h"

#include <vector>

// Directions of travel, numbered as the vehicle's heading: heading 0 drives down the file (+Y),
// each Left key adds one (0 down, 1 right, 2 up, 3 left).
constexpr int DirectionCount = 4;
constexpr TPoint DirectionStep[DirectionCount] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

inline int OppositeDirection(int direction) { return (direction + 2) % DirectionCount; }
inline TPoint Neighbour(TPoint cell, int direction) {
  return {cell.X + DirectionStep[direction].X, cell.Y + DirectionStep[direction].Y};
}

inline bool IsBoxCode(char code) { return code == CellBox || code == CellBoxOnTarget; }
inline bool IsTargetCode(char code) { return code == CellTarget || code == CellBoxOnTarget; }
// A cell the vehicle or a box can stand on once any box on it has moved away.
inline bool IsWalkableCode(char code) { return code == CellFloor || code == CellTarget || IsBoxCode(code); }

struct TLevel {
  TBoard Board{};             // cell codes exactly as the game stores them
  std::vector<TPoint> Starts; // every "*" in reading order; the game uses the last one
};

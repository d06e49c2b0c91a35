// The static checks of a loaded level: its extent, its boxes and targets, its start cell and
// whether the vehicle could drive or push a box off the board.
#pragma once

#include "Level.h"

#include <string>
#include <vector>

struct TLevelReport {
  int MinX = 0, MinY = 0, Width = 0, Height = 0; // bounding box of the non-empty cells
  int Boxes = 0;                                 // "#" and "$"
  int Targets = 0;                               // "@" and "$"
  std::vector<TPoint> OpenBorder;                // board-edge cells the vehicle could reach, in reading order
  std::vector<std::string> Errors;               // reasons the level cannot ship
  std::vector<std::string> Warnings;             // oddities the game tolerates
};

// Cells the vehicle could ever stand on: every walkable cell connected to the start, boxes
// counted as passable because they can be pushed aside. Indexed by BoardIndex.
std::vector<bool> PossiblyReachable(const TLevel& level);

TLevelReport InspectLevel(const TLevel& level);

// The static checks of a loaded level: its extent, its boxes and targets, its start cell and
// whether the vehicle could drive or push a box off the board.
#pragma once

#include "game/Level.h"
#include "solver/Arena.h"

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

TLevelReport InspectLevel(const TLevel& level);

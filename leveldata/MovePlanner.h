// Turns a push sequence into the vehicle's whole drive: the walks between pushes chosen for
// the fewest key presses, written both as LURD text and as arrow keys from heading 0. With no
// push to make, the drive is the one step at which the game ends the level.
#pragma once

#include "game/GameHost.h"
#include "game/Level.h"
#include "solver/Solver.h"

#include <string>
#include <vector>

struct TDrive {
  std::vector<TArrowKey> Keys; // arrow keys from heading 0, one press each
  std::string Lurd;            // one letter a step: lowercase a move, uppercase a push
  int Ticks = 0;               // game ticks the keys take to play, each action until settled
  bool Complete = false;       // false when some push could not be reached, or with no push to
                               // make, no step keeps every box on a target
};

constexpr int TicksPerStep = 5; // a move or push settles in 5 ticks
constexpr int TicksPerTurn = 9; // a quarter turn settles in 9 ticks

// LURD letter of a direction of travel: u is up the file (toward line 0), d down, l and r
// along the line.
char LurdLetter(int direction, bool push);

TDrive PlanDrive(const TLevel& level, const std::vector<TPush>& pushes);

// Checks one level file from start to end: reads it as the game would, runs the static checks,
// then proves it solvable by replaying a stored solution or by solving it.
#pragma once

#include "solver/Solver.h"

#include <ostream>
#include <string>

struct TCheckOptions {
  std::string SolutionFolder;  // look for <level name>.keys here; empty for none
  std::string SolutionFile;    // a key file for this one level; overrides SolutionFolder
  std::string WriteSolutionTo; // folder to store a found solution in as <level name>.keys
  bool Solve = false;          // solve even when a stored solution exists
  bool Import = false;         // the file is in the common box-pushing text format
  std::string ImportOutput;    // where to write an imported level; empty for nowhere
  TSolveLimits Limits;         // of each level; a collection's levels each get MaxSeconds
  double MaxTotalSeconds = 0;  // s for all the levels of a collection; 0 for no bound
  int Pack = 0;                // check only this pack of a collection; 0 for every level
};

// Reports on out, errors on err, each line led by the file name. True when the level is
// valid and was shown solvable.
bool CheckLevelFile(const std::string& fileName, const TCheckOptions& options, std::ostream& out,
                    std::ostream& err);

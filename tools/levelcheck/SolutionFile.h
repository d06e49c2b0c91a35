// The key file the checker stores for a solution it found: comments on what it finishes, its
// counts and its moves, then its keys.
#pragma once

#include "leveldata/MovePlanner.h"
#include "solver/Solver.h"

#include <string>

// Writes the key file whole beside its name (see FileReplacement.h). finishes names the level,
// as "plansza2.txt" or "level 25 \"Title\" of xsokoban.sok". False with the reason in error.
bool WriteSolutionFile(const std::string& keyFile, const std::string& finishes, const TSolveResult& solved,
                       const TDrive& drive, std::string& error);

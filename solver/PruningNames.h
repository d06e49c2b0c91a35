// The names by which a measuring run switches one of the solver's techniques off.
#pragma once

#include "solver/Solver.h"

#include <string>

// Switches the named technique off; false for a name it does not know.
bool SwitchOffTechnique(const std::string& name, TPruning& pruning);
// Switches the named technique on; false for a name it does not know.
bool SwitchOnTechnique(const std::string& name, TPruning& pruning);
// The names, comma-separated, for a usage text.
std::string TechniqueNames();

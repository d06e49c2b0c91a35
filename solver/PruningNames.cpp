// The table of technique names and the switch each one turns off.
#include "solver/PruningNames.h"

namespace {
struct TTechniqueName {
  const char* Name;
  bool TPruning::*Switch;
};

const TTechniqueName TechniqueTable[] = {
    {"frozen-boxes", &TPruning::FrozenBoxes},
    {"matching", &TPruning::Matching},
    {"corrals", &TPruning::Corrals},
    {"goal-macros", &TPruning::GoalMacros},
};
} // namespace

bool SwitchOffTechnique(const std::string& name, TPruning& pruning) {
  for (const TTechniqueName& technique : TechniqueTable)
    if (name == technique.Name) {
      pruning.*technique.Switch = false;
      return true;
    }
  return false;
}

bool SwitchOnTechnique(const std::string& name, TPruning& pruning) {
  for (const TTechniqueName& technique : TechniqueTable)
    if (name == technique.Name) {
      pruning.*technique.Switch = true;
      return true;
    }
  return false;
}

std::string TechniqueNames() {
  std::string names;
  for (const TTechniqueName& technique : TechniqueTable)
    names += (names.empty() ? "" : ", ") + std::string(technique.Name);
  return names;
}

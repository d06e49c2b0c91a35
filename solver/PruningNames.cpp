// The table of technique names and the switch each one turns off.
#include "solver/PruningNames.h"

namespace {
// Finds a technique by its text name in one table and writes on or off through the row's member
// pointer into the caller's TPruning, so a new row is enough to make an existing switch reachable
// by name and listed.
struct TTechniqueName {
  const char* Name;
  bool TPruning::*Switch;
};

const TTechniqueName TechniqueTable[] = {
    {"frozen-boxes", &TPruning::FrozenBoxes},
    {"matching", &TPruning::Matching},
    {"corrals", &TPruning::Corrals},
    {"corral-deadlocks", &TPruning::CorralDeadlocks},    // off by default
    {"goal-macros", &TPruning::GoalMacros},              // off by default
    {"goal-macros-beside", &TPruning::GoalMacrosBeside}, // off by default
    {"tunnel-macros", &TPruning::TunnelMacros},
    {"packed-keys", &TPruning::PackedKeys},
};

// The match is exact and case-sensitive; an unknown name leaves pruning untouched.
bool SwitchTechnique(const std::string& name, bool on, TPruning& pruning) {
  for (const TTechniqueName& technique : TechniqueTable)
    if (name == technique.Name) {
      pruning.*technique.Switch = on;
      return true;
    }
  return false;
}
} // namespace

bool SwitchOffTechnique(const std::string& name, TPruning& pruning) {
  return SwitchTechnique(name, false, pruning);
}

bool SwitchOnTechnique(const std::string& name, TPruning& pruning) {
  return SwitchTechnique(name, true, pruning);
}

std::string TechniqueNames() {
  std::string names;
  // The separator goes before each name but the first, in table order: "frozen-boxes, matching,
  // ...".
  for (const TTechniqueName& technique : TechniqueTable)
    names += (names.empty() ? "" : ", ") + std::string(technique.Name);
  return names;
}

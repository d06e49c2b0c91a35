// Solve, drive, replay: each step's failure said in one line.
#include "leveldata/VerifiedSolution.h"

TVerifiedSolution FindVerifiedSolution(const TLevel& level, const TSolveLimits& limits) {
  TVerifiedSolution found;
  found.Solved = SolveLevel(level, limits);
  if (found.Solved.Status != TSolveStatus::Solved) return found;
  found.Drive = PlanDrive(level, found.Solved.Pushes);
  if (!found.Drive.Complete) {
    found.Failure = found.Solved.Pushes.empty()
                        ? "every box is on a target, but the vehicle has no step to take, and the game "
                          "ends a level only at a step"
                        : "the solver's pushes could not be driven";
    return found;
  }
  // Nothing is shown, stored or played that the game's own rules do not finish.
  found.Replay = ReplayKeys(level, found.Drive.Keys);
  if (!found.Replay.Failure.empty())
    found.Failure = "the solver's solution fails when replayed: " + found.Replay.Failure;
  return found;
}

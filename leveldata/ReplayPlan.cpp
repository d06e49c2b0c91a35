// Reading, solving and checking a replay before anything is shown.
#include "leveldata/ReplayPlan.h"

#include "game/LevelReader.h"
#include "leveldata/KeyFile.h"
#include "leveldata/Replay.h"
#include "leveldata/VerifiedSolution.h"

namespace {
// Needs plan.Level already read. Keys and Found are written only after both checks below pass, so
// a failure leaves them as they were and sets error alone.
bool SolveForKeys(const std::string& levelName, double maxSeconds, TReplayPlan& plan, std::string& error) {
  TSolveLimits limits;
  limits.MaxSeconds = maxSeconds;
  const TVerifiedSolution found = FindVerifiedSolution(plan.Level, limits);
  const TSolveResult& solved = found.Solved;
  if (solved.Status != TSolveStatus::Solved) {
    const char* const what = solved.Status == TSolveStatus::Unsolvable ? "has no solution" : "was not solved";
    error = levelName + ": " + what + " (" + solved.Reason + ")";
    return false;
  }
  // A solved status covers only the pushes, so the result must also report itself verified before
  // its drive's keys are taken.
  if (!found.Verified()) {
    error = levelName + ": " + found.Failure;
    return false;
  }
  plan.Keys = found.Drive.Keys;
  plan.Found = levelName + ": solved: " + std::to_string(solved.Pushes.size()) + " pushes (" +
               (solved.PushOptimal ? "push-optimal" : "not proven optimal") + "), " +
               std::to_string(plan.Keys.size()) + " keys";
  return true;
}

bool ReadKeys(const std::string& keyFile, TReplayPlan& plan, std::string& error) {
  try {
    plan.Keys = ReadKeyFile(keyFile);
  } catch (const TKeyFileError& failure) {
    error = KeyErrorPlace(keyFile, failure) + ": " + failure.what();
    return false;
  }
  const TReplayResult replay = ReplayKeys(plan.Level, plan.Keys);
  // Failure is empty only when every key acted and the level ended on the last one, so this one
  // test catches blocked, missing and surplus keys. If the level ends on key 4 of 5, the line
  // names key 5.
  if (!replay.Failure.empty()) {
    error = keyFile + ": " + replay.Failure;
    return false;
  }
  return true;
}
} // namespace

bool PlanReplay(const std::string& levelFile, const std::string& keyFile, double maxSeconds,
                TReplayPlan& plan, std::string& error, const std::string& levelName) {
  const std::string& name = levelName.empty() ? levelFile : levelName;
  try {
    plan.Level = ReadLevelFile(levelFile);
  } catch (const TLevelError& failure) {
    error = name + ": " + failure.what();
    return false;
  }
  // Checked before the paths split: ReplayKeys would also refuse such a level, but ReadKeys would
  // then put the key file's name on the error.
  if (plan.Level.Starts.empty()) {
    error = name + ": the level has no start cell";
    return false;
  }
  return keyFile.empty() ? SolveForKeys(name, maxSeconds, plan, error) : ReadKeys(keyFile, plan, error);
}

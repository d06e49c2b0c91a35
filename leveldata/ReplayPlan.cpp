// Reading, solving and checking a replay before anything is shown.
#include "leveldata/ReplayPlan.h"

#include "game/LevelReader.h"
#include "leveldata/KeyFile.h"
#include "leveldata/MovePlanner.h"
#include "leveldata/Replay.h"
#include "solver/Solver.h"

namespace {
std::string KeyName(const std::vector<TArrowKey>& keys, std::size_t index) {
  return "key " + std::to_string(index + 1) + " (" + "LRUD"[static_cast<int>(keys[index])] + ")";
}

// The first key at fault: the one that could not act, the first one after the end, or the last
// one when the level is still open after it.
std::string ReplayFault(const std::vector<TArrowKey>& keys, const TReplayResult& replay) {
  if (replay.Finished) return KeyName(keys, replay.KeysPlayed) + " comes after the level is finished";
  if (replay.KeysPlayed < keys.size()) return KeyName(keys, replay.KeysPlayed) + " is blocked";
  if (keys.empty()) return "there are no keys and boxes are off their targets";
  return KeyName(keys, keys.size() - 1) + ", the last, leaves boxes off their targets";
}

bool SolveForKeys(const std::string& levelFile, double maxSeconds, TReplayPlan& plan, std::string& error) {
  TSolveLimits limits;
  limits.MaxSeconds = maxSeconds;
  const TSolveResult solved = SolveLevel(plan.Level, limits);
  if (solved.Status != TSolveStatus::Solved) {
    const char* const what = solved.Status == TSolveStatus::Unsolvable ? "has no solution" : "was not solved";
    error = levelFile + ": " + what + " (" + solved.Reason + ")";
    return false;
  }
  const TDrive drive = PlanDrive(plan.Level, solved.Pushes);
  if (!drive.Complete) {
    error = levelFile + ": the solver's pushes could not be driven";
    return false;
  }
  plan.Keys = drive.Keys;
  plan.Found = levelFile + ": solved: " + std::to_string(solved.Pushes.size()) + " pushes (" +
               (solved.PushOptimal ? "push-optimal" : "not proven optimal") + "), " +
               std::to_string(drive.Keys.size()) + " keys";
  return true;
}
} // namespace

bool PlanReplay(const std::string& levelFile, const std::string& keyFile, double maxSeconds,
                TReplayPlan& plan, std::string& error) {
  try {
    plan.Level = ReadLevelFile(levelFile);
  } catch (const TLevelError& failure) {
    error = levelFile + ": " + failure.what();
    return false;
  }
  if (plan.Level.Starts.empty()) {
    error = levelFile + ": the level has no start cell";
    return false;
  }
  if (keyFile.empty()) {
    if (!SolveForKeys(levelFile, maxSeconds, plan, error)) return false;
  } else {
    try {
      plan.Keys = ReadKeyFile(keyFile);
    } catch (const TKeyFileError& failure) {
      error = KeyErrorPlace(keyFile, failure) + ": " + failure.what();
      return false;
    }
  }
  const TReplayResult replay = ReplayKeys(plan.Level, plan.Keys);
  if (!replay.Failure.empty()) {
    error = (keyFile.empty() ? levelFile : keyFile) + ": " + ReplayFault(plan.Keys, replay);
    return false;
  }
  return true;
}

// The replay loop: a game state in memory on the scripted host, its keys from a solution's key
// source, one tick at a time until the keys are spent, refused or the level ends.
#include "leveldata/Replay.h"

#include "game/GameState.h"
#include "leveldata/KeyFile.h"
#include "leveldata/ScriptedHost.h"
#include "leveldata/SolutionKeySource.h"

#include <algorithm>

namespace {
constexpr int SettleTickLimit = 100; // a move settles in 5 ticks and a turn in 9

std::string KeyName(const std::vector<TArrowKey>& keys, std::size_t index) {
  return "key " + std::to_string(index + 1) + " (" + KeyLetter(keys[index]) + ")";
}

enum class TEnd { Spent, Refused, Unsettled };

// The first key at fault: the one the rules refused, the first one after the end, or the last
// one when the level is still open after it. With every box on a target the keys took no step,
// and the game ends a level only at a step.
std::string Fault(const std::vector<TArrowKey>& keys, const TReplayResult& replay, TEnd end,
                  const TBoard& board) {
  if (end == TEnd::Refused) return KeyName(keys, replay.KeysPlayed) + " is blocked";
  if (end == TEnd::Unsettled)
    return "the vehicle did not settle after key " + std::to_string(replay.KeysPlayed);
  if (replay.Finished) return KeyName(keys, replay.KeysPlayed) + " comes after the level is finished";
  const bool boxesOff = std::count(board.begin(), board.end(), CellBox) > 0;
  if (!boxesOff)
    return std::string(keys.empty() ? "there are no keys" : "the keys take no step") +
           ": the game ends a level only at a step";
  if (keys.empty()) return "there are no keys and boxes are off their targets";
  return KeyName(keys, keys.size() - 1) + ", the last, leaves boxes off their targets";
}
} // namespace

TReplayResult ReplayKeys(const TLevel& level, const std::vector<TArrowKey>& keys) {
  TReplayResult result;
  if (level.Starts.empty()) {
    result.Failure = "the level has no start cell";
    return result;
  }
  TScriptedHost host;
  host.KeepTitles = false;
  host.Folder = "/nonexistent/"; // a finished level loads no other
  TGameState game(host);
  game.PlaceLevel(level);
  TSolutionKeySource source(keys);
  host.TakeKeysFrom(source, game);
  source.Start();
  const auto tick = [&] {
    game.UpdateTick();
    source.NoteWhetherActed(game);
    ++result.Ticks;
  };
  // Each key acts within a few ticks of the one before, so a long wait means the rules are stuck.
  TEnd end = TEnd::Unsettled;
  for (int idle = 0; idle < SettleTickLimit; ++idle) {
    const std::size_t done = source.KeysDone();
    tick();
    result.KeysPlayed = source.KeysDone();
    result.Finished = !host.Messages.empty();
    if (source.IsHolding()) end = TEnd::Refused;
    if (result.Finished || result.KeysPlayed == keys.size()) end = TEnd::Spent;
    if (end != TEnd::Unsettled) break;
    if (result.KeysPlayed != done) idle = 0;
  }
  for (int i = 0; i < SettleTickLimit && !game.KeysActive; ++i)
    tick();
  if (end != TEnd::Spent || result.KeysPlayed < keys.size() || !result.Finished)
    result.Failure = Fault(keys, result, end, game.Board);
  return result;
}

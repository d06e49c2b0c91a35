// The replay host and loop: a game state in memory, its keys held by the script.
#include "leveldata/Replay.h"

#include "game/GameState.h"

#include <set>

namespace {
constexpr int SettleTickLimit = 100; // a move settles in 5 ticks and a turn in 9

class TReplayHost : public TGameHost {
public:
  bool IsArrowKeyDown(TArrowKey key) override { return Held.count(key) != 0; }
  std::uint32_t MillisecondsSinceStart() override { return 0; }
  void SetTitle(const std::string&) override {}
  void ShowMessage(const std::string&) override { ++Messages; }
  void CloseMainWindow() override {}
  std::string ExecutableFolder() override { return "/nonexistent/"; }
  int FieldOfViewPosition() override { return 80; }

  std::set<TArrowKey> Held;
  int Messages = 0;
};

bool SameCell(TPoint a, TPoint b) { return a.X == b.X && a.Y == b.Y; }
} // namespace

TReplayResult ReplayKeys(const TLevel& level, const std::vector<TArrowKey>& keys) {
  TReplayResult result;
  if (level.Starts.empty()) {
    result.Failure = "the level has no start cell";
    return result;
  }
  TReplayHost host;
  TGameState game(host);
  game.PlaceLevel(level);
  const auto tick = [&] {
    game.UpdateTick();
    ++result.Ticks;
  };
  tick();
  for (const TArrowKey key : keys) {
    if (host.Messages > 0) {
      result.Finished = true;
      result.Failure = "the level was finished after key " + std::to_string(result.KeysPlayed) + " of " +
                       std::to_string(keys.size());
      return result;
    }
    const float heading = game.HeadingTarget;
    const TPoint cell = game.PlayerCell;
    host.Held = {key};
    tick();
    host.Held.clear();
    if (game.HeadingTarget == heading && SameCell(game.PlayerCell, cell)) {
      result.Failure = "key " + std::to_string(result.KeysPlayed + 1) + " (" + "LRUD"[static_cast<int>(key)] +
                       ") is blocked";
      return result;
    }
    ++result.KeysPlayed;
    for (int i = 0; i < SettleTickLimit && !game.KeysActive; ++i)
      tick();
  }
  result.Finished = host.Messages > 0;
  if (!result.Finished) result.Failure = "the keys end with boxes off their targets";
  return result;
}

// The replay's key source driving the game's own rules: every shipped solution finishes its level
// at the game's pace, each key acting once; a pause holds everything, and nothing acts before
// the start.
#include "app/SolutionKeySource.h"

#include "game/Level.h"
#include "leveldata/KeyFile.h"
#include "leveldata/MovePlanner.h"
#include "leveldata/Replay.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr int TickLimit = 20000; // far more than any shipped solution takes

// The rules' host, its arrow keys from the source as the main window has them.
class TSourcedHost : public TGameHost {
public:
  explicit TSourcedHost(TSolutionKeySource& keys) : Keys(keys) {}
  bool IsArrowKeyDown(TArrowKey key) override { return Keys.IsArrowKeyDown(key, *Game); }
  std::uint32_t MillisecondsSinceStart() override { return 0; }
  void SetTitle(const std::string& text) override { Title = text + Keys.TitleNote(*Game); }
  void ShowMessage(const std::string&) override { ++Messages; }
  void CloseMainWindow() override {}
  std::string ExecutableFolder() override { return "/nonexistent/"; }
  int FieldOfViewPosition() override { return 80; }

  TSolutionKeySource& Keys;
  TGameState* Game = nullptr;
  std::string Title;
  int Messages = 0;
};

struct TReplayRun {
  explicit TReplayRun(int levelNumber)
      : Level(ReadLevelFile(LevelFile(levelNumber))),
        Keys(ReadKeyFile(std::string(CRANDEL3D_LEVELS_DIR) + "/solutions/plansza" +
                         std::to_string(levelNumber) + ".keys")),
        Source(Keys), Host(Source), Game(Host) {
    Host.Game = &Game;
    Game.PlaceLevel(Level);
  }
  static std::string LevelFile(int number) {
    return std::string(CRANDEL3D_LEVELS_DIR) + "/plansza" + std::to_string(number) + ".txt";
  }
  // Ticks until the congratulation or the limit; the ticks run.
  int TickUntilFinished() {
    int ticks = 0;
    while (Host.Messages == 0 && ticks < TickLimit) {
      Game.UpdateTick();
      ++ticks;
    }
    return ticks;
  }

  TLevel Level;
  std::vector<TArrowKey> Keys;
  TSolutionKeySource Source;
  TSourcedHost Host;
  TGameState Game;
};

// The first tick opens the gate; each key then acts once the vehicle has settled from the one
// before, and the last one finishes the level in the tick it acts.
int TicksToFinish(const std::vector<TArrowKey>& keys) {
  int ticks = 1;
  for (std::size_t i = 0; i + 1 < keys.size(); ++i)
    ticks += keys[i] == TArrowKey::Up || keys[i] == TArrowKey::Down ? TicksPerStep : TicksPerTurn;
  return ticks + 1;
}
} // namespace

class ShippedSolutionTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedSolutionTest, FinishesOnItsLastKeyAtTheGamesPace) {
  TReplayRun run(GetParam());
  run.Source.Start();
  const int ticks = run.TickUntilFinished();
  EXPECT_EQ(run.Host.Messages, 2); // the congratulation, then the last level's message
  EXPECT_EQ(ticks, TicksToFinish(run.Keys));
  for (int i = 0; i < 20; ++i)
    run.Game.UpdateTick();
  EXPECT_EQ(run.Source.KeysDone(), run.Keys.size());
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedSolutionTest, ::testing::Range(1, 11));

TEST(SolutionKeySourceTest, NothingActsBeforeTheStartOrWhilePaused) {
  TReplayRun run(1);
  const auto standsStill = [&run](int ticks) {
    const float heading = run.Game.HeadingTarget;
    const TPoint cell = run.Game.PlayerCell;
    const std::size_t done = run.Source.KeysDone();
    for (int i = 0; i < ticks; ++i)
      run.Game.UpdateTick();
    return run.Game.HeadingTarget == heading && run.Game.PlayerCell.X == cell.X &&
           run.Game.PlayerCell.Y == cell.Y && run.Source.KeysDone() == done;
  };
  EXPECT_TRUE(standsStill(30));

  run.Source.Start();
  for (int i = 0; i < TickLimit && run.Source.KeysDone() < 3; ++i)
    run.Game.UpdateTick();
  ASSERT_EQ(run.Source.KeysDone(), 3u);
  run.Source.SpacePressed();
  EXPECT_TRUE(standsStill(30));
  EXPECT_NE(run.Host.Title.find("Pauza: klawisz 3 z "), std::string::npos) << run.Host.Title;

  run.Source.SpacePressed();
  EXPECT_FALSE(standsStill(TicksPerTurn + 1));
  EXPECT_NE(run.Host.Title.find("Odtwarzanie: klawisz "), std::string::npos) << run.Host.Title;
  run.TickUntilFinished();
  EXPECT_EQ(run.Host.Messages, 2); // the congratulation, then the last level's message
}

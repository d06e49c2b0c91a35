// The replay's key source driving the game's own rules: every shipped solution finishes its level
// at the game's pace, each key acting once; a pause holds everything, nothing acts before the
// start, and a watched replay's first key waits for the camera.
#include "leveldata/SolutionKeySource.h"

#include "game/Configuration.h"
#include "game/Level.h"
#include "leveldata/KeyFile.h"
#include "leveldata/MovePlanner.h"
#include "leveldata/ScriptedHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr int TickLimit = 20000; // far more than any shipped solution takes

struct TReplayRun {
  explicit TReplayRun(int levelNumber)
      : Level(ReadLevelFile(LevelFile(levelNumber))),
        Keys(ReadKeyFile(std::string(CRANDEL3D_LEVEL_DIR) + "/solutions/plansza" +
                         std::to_string(levelNumber) + ".keys")),
        Source(Keys), Game(Host) {
    Host.TakeKeysFrom(Source, Game);
    Game.PlaceLevel(Level);
  }
  static std::string LevelFile(int number) {
    return std::string(CRANDEL3D_LEVEL_DIR) + "/plansza" + std::to_string(number) + ".txt";
  }
  // Ticks until the congratulation or the limit; the ticks run.
  int TickUntilFinished() {
    int ticks = 0;
    while (Host.Messages.empty() && ticks < TickLimit) {
      Game.UpdateTick();
      ++ticks;
    }
    return ticks;
  }

  TLevel Level;
  std::vector<TArrowKey> Keys;
  TSolutionKeySource Source;
  TScriptedHost Host;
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
  EXPECT_EQ(run.Host.Messages.size(), 2u); // the congratulation, then the last level's message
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
  EXPECT_NE(run.Host.Titles.back().find("Pauza: klawisz 3 z "), std::string::npos) << run.Host.Titles.back();

  run.Source.SpacePressed();
  EXPECT_FALSE(standsStill(TicksPerTurn + 1));
  EXPECT_NE(run.Host.Titles.back().find("Odtwarzanie: klawisz "), std::string::npos)
      << run.Host.Titles.back();
  run.TickUntilFinished();
  EXPECT_EQ(run.Host.Messages.size(), 2u); // the congratulation, then the last level's message
}

// A watched replay starts where a loaded level's camera starts, far from the board: no key acts
// during the flight, the title says the replay waits, and the first key acts in the first tick
// that finds the camera in place; from there the keys take their own ticks.
TEST(SolutionKeySourceTest, TheFirstKeyWaitsForTheCameraInPlace) {
  TReplayRun run(1);
  run.Game.EyePos = EyeStartPoint;
  run.Source.WaitForTheCamera();
  run.Source.Start();
  const float heading = run.Game.HeadingTarget;
  const TPoint cell = run.Game.PlayerCell;
  const auto vehicleMoved = [&] {
    return run.Game.HeadingTarget != heading || run.Game.PlayerCell.X != cell.X ||
           run.Game.PlayerCell.Y != cell.Y;
  };
  int ticks = 0;
  bool inPlace = false;
  while (!vehicleMoved() && ticks < TickLimit) {
    // What the key source sees at the tick's poll: the camera, and its goal as the last tick set it.
    inPlace = ticks > 0 && LengthSquared(run.Game.EyePos - run.Game.EyeTarget) <=
                               CameraInPlaceDistance * CameraInPlaceDistance;
    run.Game.UpdateTick();
    ++ticks;
    ASSERT_TRUE(vehicleMoved() || !inPlace)
        << "the camera was in place at tick " << ticks << ", no key acted";
  }
  EXPECT_TRUE(inPlace) << "a key acted before the camera was in place, at tick " << ticks;
  EXPECT_GT(ticks, 100) << "the opening flight takes seconds";
  for (int i = 0; i + 1 < ticks; ++i)
    ASSERT_NE(run.Host.Titles[i].find(" | Oczekiwanie: klawisz 0 z " + std::to_string(run.Keys.size())),
              std::string::npos)
        << run.Host.Titles[i];
  EXPECT_NE(run.Host.Titles[ticks - 1].find(" | Odtwarzanie: klawisz 0 z "), std::string::npos)
      << run.Host.Titles[ticks - 1];
  EXPECT_FALSE(run.Source.IsWaitingForTheCamera());
  // The gate's tick and the first key's are behind: the rest take the ticks they take without a wait.
  EXPECT_EQ(run.TickUntilFinished(), TicksToFinish(run.Keys) - 2);
  EXPECT_EQ(run.Host.Messages.size(), 2u);
}

// The prototype's rules: the same moves without wheels, slides or completion test, its own
// camera and a field of view set by every level load.
#include "game/Configuration.h"
#include "game/GameState.h"
#include "leveldata/ScriptedHost.h"
#include "tests/game/LevelFolder.h"

#include <gtest/gtest.h>

// Runs the game rules against a scripted host and reads the game state after the ticks. The
// fixture writes level 1 into its own folder and loads it, so each test starts from a loaded
// corridor level. Keys are then held on the host while ticks run, and the board, targets, messages
// and titles are compared.
static_assert(IsPrototype, "these tests run against the prototype's build of the rules");

class PrototypeRules : public testing::Test {
protected:
  PrototypeRules() {
    Host.Folder = Levels.Path;
    Host.FieldOfView = 5;
    Levels.Write(1, CorridorLevel());
    Game.LoadLevel(1);
  }

  void TickHolding(TArrowKey key, int ticks) {
    Host.Hold(key);
    for (int tick = 0; tick < ticks; ++tick)
      Game.UpdateTick();
    Host.ReleaseAll();
  }

  // Declaration order matters: Game is built last, since it takes Host, and is destroyed first.
  TLevelFolder Levels;
  TScriptedHost Host;
  TGameState Game{Host};
};

TEST_F(PrototypeRules, LoadSetsViewAngleAndLowCameraStartEvenWithoutAFile) {
  EXPECT_EQ(Game.ViewAngle, 80);
  EXPECT_FALSE(Game.EyePos != TPoint3D(-800, -50, 1500));
  // A value other than 80 is put in first, so that the next check shows the load itself set it.
  Game.ViewAngle = 3;
  Game.LoadLevel(7);
  EXPECT_EQ(Game.ViewAngle, 80);
  Game.UpdateTick();
  EXPECT_EQ(Game.ViewAngle, 80) << "no slider feeds the view angle";
}

TEST_F(PrototypeRules, CameraGoalIsFurtherBehindAndHigher) {
  Game.UpdateTick();
  EXPECT_NEAR(Game.EyeTarget.X, -85, 1e-4);
  EXPECT_EQ(Game.EyeTarget.Y, 40);
  EXPECT_FLOAT_EQ(Game.EyeTarget.Z, -85 - 25);
}

TEST_F(PrototypeRules, PushingTheLastBoxHomeEndsNothing) {
  Game.UpdateTick();
  TickHolding(TArrowKey::Left, 9);
  EXPECT_EQ(Game.HeadingTarget, 90);
  EXPECT_EQ(Game.WheelTargetLeft, 0) << "a turn changes only the heading";
  TickHolding(TArrowKey::Up, 1);
  EXPECT_EQ(Game.Board[BoardIndex({3, 1})], '$');
  EXPECT_EQ(Game.PlayerCell, (TPoint{2, 1}));
  EXPECT_FALSE(Game.BoxSlide.Active) << "the box stands in its new cell at once";
  EXPECT_TRUE(Host.Messages.empty());
  EXPECT_EQ(Host.CloseRequests, 0);
  EXPECT_EQ(Game.WheelTargetRight, 0);
  for (int tick = 0; tick < 5; ++tick)
    Game.UpdateTick();
  EXPECT_EQ(Host.Titles.back(), "KlawAktyw: 1, KatGracz: 90");
}

// The per-tick update: status text, settling counts, the chase camera, the box slide and the
// rotating light.
#include "game/GameState.h"
#include "leveldata/ScriptedHost.h"
#include "tests/game/LevelFolder.h"

#include <gtest/gtest.h>

class TickTest : public testing::Test {
protected:
  TickTest() {
    Host.Folder = Levels.Path;
    // The vehicle starts at (2, 2) with the box ahead of it at (2, 3). The target at (1, 5) lies
    // outside the box's column, so pushing straight on does not finish the level.
    Levels.Write(1, LevelText(PaddedLines({"1111111", "1000001", "10*0001", "10#0001", "1000001", "1@00001",
                                           "1000001", "1111111"})));
    Game.LoadLevel(1);
  }

  // Ticks with the key held until the action it started has settled; returns the tick count.
  int TicksPerAction(TArrowKey key, int actions) {
    Host.Hold(key);
    int ticks = 0;
    // An action counts when its tick closes a gate that was open before it. The key must be able
    // to start an action, or the loop does not end.
    while (actions > 0) {
      const bool wasActive = Game.KeysActive;
      Game.UpdateTick();
      ++ticks;
      if (wasActive && !Game.KeysActive) --actions;
    }
    while (!Game.KeysActive) {
      Game.UpdateTick();
      ++ticks;
    }
    Host.ReleaseAll();
    return ticks;
  }

  TLevelFolder Levels;
  TScriptedHost Host;
  TGameState Game{Host};
};

TEST_F(TickTest, StatusTextShowsTheKeyGateAndTheHeadingTarget) {
  // The first title after a load still shows the gate closed and the second shows it open, so the
  // key tests below spend one tick before they press anything.
  Game.UpdateTick();
  Game.UpdateTick();
  EXPECT_EQ(Host.Titles[0], "KlawAktyw: 0, KatGracz: 0");
  EXPECT_EQ(Host.Titles[1], "KlawAktyw: 1, KatGracz: 0");
  TicksPerAction(TArrowKey::Right, 1);
  Game.UpdateTick();
  EXPECT_EQ(Host.Titles.back(), "KlawAktyw: 1, KatGracz: -90");
  TicksPerAction(TArrowKey::Left, 5);
  Game.UpdateTick();
  EXPECT_EQ(Host.Titles.back(), "KlawAktyw: 1, KatGracz: 360") << "headings are never wrapped";
}

// A held key drives one cell per 5 ticks and turns a quarter per 9.
TEST_F(TickTest, HeldKeysActAtTheSettlingRate) {
  Game.UpdateTick();
  std::vector<int> actionTicks;
  auto recordActions = [&](TArrowKey key, int ticks) {
    actionTicks.clear();
    Host.Hold(key);
    for (int tick = 0; tick < ticks; ++tick) {
      const float heading = Game.HeadingTarget;
      const TPoint cell = Game.PlayerCell;
      Game.UpdateTick();
      // The target heading and the cell change on the tick an action starts, not when its motion
      // ends, so the recorded numbers are starts.
      if (Game.HeadingTarget != heading || !(Game.PlayerCell == cell)) actionTicks.push_back(tick);
    }
    Host.ReleaseAll();
  };
  recordActions(TArrowKey::Left, 27);
  EXPECT_EQ(actionTicks, (std::vector<int>{0, 9, 18}));
  TicksPerAction(TArrowKey::Left, 1); // face +X with headings 360: the room is free that way
  // Heading 360 points the same way as 0, so both steps push the box, from (2, 3) to (2, 4) and
  // then to (2, 5).
  recordActions(TArrowKey::Up, 10);
  EXPECT_EQ(actionTicks, (std::vector<int>{0, 5}));
}

TEST_F(TickTest, CameraEasesTowardAPointBehindAndAboveTheVehicle) {
  Game.UpdateTick();
  EXPECT_NEAR(Game.EyeTarget.X, Game.PlayerPos.X, 1e-5);
  EXPECT_EQ(Game.EyeTarget.Y, 20.0f);
  EXPECT_FLOAT_EQ(Game.EyeTarget.Z, Game.PlayerPos.Z - 20);
  EXPECT_FLOAT_EQ(Game.EyePos.X, -800 + (Game.EyeTarget.X + 800) / 50);
  TicksPerAction(TArrowKey::Left, 1);
  Game.UpdateTick();
  EXPECT_NEAR(Game.EyeTarget.X, Game.PlayerPos.X - 20, 0.01) << "at heading 90 the camera is on -X";
  // At a fiftieth of the gap per tick, about 0.98^1000, or 2e-9, of it is left, far inside the
  // 0.01 tolerance.
  for (int tick = 0; tick < 1000; ++tick)
    Game.UpdateTick();
  EXPECT_NEAR(Game.EyePos.X, Game.PlayerPos.X - 20, 0.01);
  EXPECT_NEAR(Game.EyePos.Y, 20, 0.01);
}

TEST_F(TickTest, PushedBoxSlidesForFourTicksAndSettlesOnItsCell) {
  Game.UpdateTick();
  Host.Hold(TArrowKey::Up);
  std::vector<bool> sliding;
  for (int tick = 0; tick < 6; ++tick) {
    Game.UpdateTick();
    sliding.push_back(Game.BoxSlide.Active);
    // Releasing after the first tick keeps it to one push; a held key would start the next step at
    // tick 5 and make the last entry true.
    Host.ReleaseAll();
  }
  EXPECT_EQ(sliding, (std::vector<bool>{true, true, true, true, false, false}));
  EXPECT_EQ(Game.Board[BoardIndex({2, 4})], '#');
  EXPECT_NEAR(Game.BoxSlide.Pos.Z, CellToWorld(4), 0.2);
}

TEST_F(TickTest, FieldOfViewFollowsTheSliderEveryTick) {
  Game.UpdateTick();
  EXPECT_EQ(Game.ViewAngle, 80);
  Host.FieldOfView = 1;
  Game.UpdateTick();
  EXPECT_EQ(Game.ViewAngle, 1);
}

// The light turns one degree per millisecond; the angle stays exact at any uptime.
TEST_F(TickTest, BeaconAngleIsTheClockModulo360) {
  // 16777217 is 2^24 + 1, which a float rounds to 16777216: taking the remainder after that
  // conversion would give 136 instead of 137. The last clock is the largest 32-bit value.
  const std::pair<std::uint32_t, float> cases[] = {{0, 0}, {1000, 280}, {16777217, 137}, {4294967295u, 255}};
  for (auto [clock, degrees] : cases) {
    Host.Clock = clock;
    Game.UpdateTick();
    EXPECT_EQ(Game.BeaconAngle, degrees) << clock;
  }
}

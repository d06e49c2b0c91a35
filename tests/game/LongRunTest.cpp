// The rules after very long play, where angles have grown so large that floats are coarser than
// an easing step: the heading still settles and the keys still act.
#include "game/Approach.h"
#include "game/GameState.h"
#include "leveldata/ScriptedHost.h"
#include "tests/game/LevelFolder.h"

#include <gtest/gtest.h>

namespace {
constexpr float HeadingAt2To24 = 90.0f * 186414; // 16777260 degrees: floats 2 apart from here on
} // namespace

// One spacing short of the target, half a step rounds back to the start; the value must still
// arrive rather than stay short forever.
TEST(LongRun, ApproachValueArrivesWhereFloatsAreCoarserThanTheStep) {
  float heading = 16777348;
  EXPECT_TRUE(ApproachValue(heading, 16777350, 2)) << "2 degrees short is far";
  EXPECT_EQ(heading, 16777350.0f);
  EXPECT_FALSE(ApproachValue(heading, 16777350, 2));
}

// Holding Left for some 19 hours (186414 quarter turns) brings the heading to 2^24 degrees; the
// turns must go on, and once the key is let go the vehicle settles and the keys act again.
TEST(LongRun, TurnsGoOnAfterTheHeadingPassesTwoToThe24) {
  TLevelFolder levels;
  TScriptedHost host;
  host.Folder = levels.Path;
  levels.Write(1, LevelText(PaddedLines({"000", "0*0", "000"})));
  TGameState game(host);
  game.LoadLevel(1);
  game.Heading = game.HeadingTarget = HeadingAt2To24;
  host.Hold(TArrowKey::Left);
  for (int tick = 0; tick < 10 * 9; ++tick)
    game.UpdateTick();
  EXPECT_GE(game.HeadingTarget, HeadingAt2To24 + 10 * 90) << "a turn every 9 ticks or faster";
  host.ReleaseAll();
  for (int tick = 0; tick < 20; ++tick)
    game.UpdateTick();
  EXPECT_EQ(game.Heading, game.HeadingTarget);
  EXPECT_TRUE(game.KeysActive);
}

// Every shipped level is finished by its stored solution, played through the game itself:
// the level file loaded by TGameState::LoadLevel, each key held until it has acted and released
// until the vehicle has settled, one UpdateTick at a time.
#include "game/GameState.h"
#include "leveldata/KeyFile.h"
#include "leveldata/ScriptedHost.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
constexpr int ShippedLevelCount = 10;
constexpr int SettleTickLimit = 100; // far above the 9 ticks of a turn

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, StoredSolutionFinishesIt) {
  const int level = GetParam();
  const std::vector<TArrowKey> keys =
      ReadKeyFile(std::string(CRANDEL3D_LEVEL_DIR) + "/solutions/plansza" + std::to_string(level) + ".keys");
  ASSERT_FALSE(keys.empty());
  TScriptedHost host;
  host.Folder = std::string(CRANDEL3D_LEVEL_DIR) + "/";
  TGameState game(host);
  game.LoadLevel(level);
  ASSERT_NE(std::count(game.Board.begin(), game.Board.end(), CellBox), 0) << "the level starts unfinished";
  game.UpdateTick();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_TRUE(host.Messages.empty()) << "finished before key " << i + 1 << " of " << keys.size();
    ASSERT_TRUE(game.KeysActive);
    const float heading = game.HeadingTarget;
    const TPoint cell = game.PlayerCell;
    host.Hold(keys[i]);
    game.UpdateTick();
    host.ReleaseAll();
    ASSERT_TRUE(game.HeadingTarget != heading || !(game.PlayerCell == cell))
        << "key " << i + 1 << " did not act";
    for (int t = 0; t < SettleTickLimit && !game.KeysActive; ++t)
      game.UpdateTick();
  }
  ASSERT_GE(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages.front(), "Gratulacje!!!\n\nUkończyłeś poziom 1");
  EXPECT_EQ(std::count(game.Board.begin(), game.Board.end(), CellBox), 0);
  EXPECT_EQ(host.CloseRequests, 1) << "level 1 is the last level, so the game ends";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, ShippedLevelCount + 1),
                         [](const auto& info) { return "plansza" + std::to_string(info.param); });
} // namespace

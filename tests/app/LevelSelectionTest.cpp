// Loading the level chosen on the control panel: it becomes the level in play.
#include "app/LevelSelection.h"

#include "game/LevelReader.h"
#include "leveldata/ScriptedHost.h"
#include "tests/game/LevelFolder.h"

#include <gtest/gtest.h>

namespace {
// Level 3 runs down the file: Up pushes the box onto the target at once. Level 1, the corridor
// across the file, has a wall ahead.
std::string DownCorridorLevel() { return LevelText(PaddedLines({"111", "1*1", "1#1", "1@1", "111"})); }

class LevelSelectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    Host.Folder = Folder.Path;
    Folder.Write(1, CorridorLevel());
    Game.LoadLevel(1);
  }

  TLevelFolder Folder;
  TScriptedHost Host;
  TGameState Game{Host};
};

TEST_F(LevelSelectionTest, SelectedLevelIsPlayedAndNamedWhenFinished) {
  Folder.Write(3, DownCorridorLevel());
  LoadSelectedLevel(Game, Folder.Path, 3);
  EXPECT_EQ(Game.Level, 3);
  EXPECT_EQ(Game.PlayerCell, (TPoint{1, 1}));
  EXPECT_EQ(CellAt(Game.Board, {1, 2}), CellBox);

  Host.Hold(TArrowKey::Up);
  for (int tick = 0; tick < 20 && Host.Messages.empty(); ++tick)
    Game.UpdateTick();
  ASSERT_FALSE(Host.Messages.empty()) << "level 3 was not finished";
  EXPECT_EQ(Host.Messages[0], "Gratulacje!!!\n\nUkończyłeś poziom 3");
}

TEST_F(LevelSelectionTest, NumberWithoutLevelFileKeepsTheLevelInPlay) {
  const TBoard before = Game.Board;
  LoadSelectedLevel(Game, Folder.Path, 7);
  EXPECT_EQ(Game.Level, 1);
  EXPECT_EQ(Game.Board, before);
}

TEST_F(LevelSelectionTest, BrokenLevelFileThrowsWithTheLevelAlreadyInPlay) {
  Folder.Write(4, LevelText(PaddedLines({"111", "1*1"}, 19)));
  EXPECT_THROW(LoadSelectedLevel(Game, Folder.Path, 4), TLevelError);
  EXPECT_EQ(Game.Level, 4);
}
} // namespace

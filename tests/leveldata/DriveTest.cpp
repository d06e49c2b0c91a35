// From pushes to keys: the cheapest key sequence, its LURD text, the key file format and the
// checker's replay through the game's rules.
#include "leveldata/KeyFile.h"
#include "leveldata/MovePlanner.h"
#include "leveldata/Replay.h"
#include "tests/game/LevelPicture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
using K = TArrowKey;

TEST(PlanDrive, ReversingBeatsTurningAround) {
  // Push the right box right, then back up the corridor to push the left box left.
  const TLevel level = LevelOf({"   111", "   1*1", "111101111", "1@#000#@1", "111111111"});
  const std::vector<TPush> pushes{{{6, 3}, 1}, {{2, 3}, 3}};
  const TDrive drive = PlanDrive(level, pushes);
  ASSERT_TRUE(drive.Complete);
  EXPECT_EQ(drive.Lurd, "ddrRlllL");
  EXPECT_EQ(KeyLetters(drive.Keys), "UULUUDDDD");
  EXPECT_EQ(drive.Ticks, 8 * TicksPerStep + TicksPerTurn);
  const TReplayResult replay = ReplayKeys(level, drive.Keys);
  EXPECT_TRUE(replay.Finished) << replay.Failure;
}

TEST(PlanDrive, PushesThatCannotBeReachedLeaveTheDriveIncomplete) {
  const TLevel level = LevelOf({"11111", "1*#@1", "11111"});
  EXPECT_FALSE(PlanDrive(level, {{{2, 1}, 3}}).Complete) << "the vehicle cannot stand right of the box";
}

TEST(ReplayKeys, ReportsBlockedKeysUnfinishedAndOverlongSequences) {
  const TLevel corridor = LevelOf({"11111", "1*001", "1#001", "1@001", "11111"});
  const TReplayResult blocked = ReplayKeys(corridor, {K::Right, K::Up});
  EXPECT_FALSE(blocked.Finished);
  EXPECT_NE(blocked.Failure.find("key 2 (U) is blocked"), std::string::npos) << blocked.Failure;
  const TReplayResult unfinished = ReplayKeys(corridor, {K::Left, K::Up});
  EXPECT_FALSE(unfinished.Finished);
  EXPECT_NE(unfinished.Failure.find("boxes off their targets"), std::string::npos);
  const TReplayResult overlong = ReplayKeys(corridor, {K::Up, K::Down});
  EXPECT_TRUE(overlong.Finished);
  EXPECT_EQ(overlong.Failure, "key 2 (D) comes after the level is finished");
  const TReplayResult exact = ReplayKeys(corridor, {K::Up});
  EXPECT_TRUE(exact.Finished);
  EXPECT_TRUE(exact.Failure.empty());
  EXPECT_EQ(exact.Ticks, 1 + TicksPerStep) << "a start tick, then the push until settled";
  // With every box home the game still ends a level only at a step.
  const TLevel home = LevelOf({"1111", "1*01", "1111"});
  EXPECT_EQ(ReplayKeys(home, {}).Failure, "there are no keys: the game ends a level only at a step");
  EXPECT_EQ(ReplayKeys(home, {K::Left}).Failure,
            "the keys take no step: the game ends a level only at a step");
  EXPECT_TRUE(ReplayKeys(home, {K::Left, K::Up}).Finished);
}

TEST(KeyFile, RoundTripsWithCommentsAndWhitespace) {
  const std::vector<TArrowKey> keys{K::Left, K::Right, K::Up, K::Down, K::Up};
  std::istringstream text(KeyFileText({"a comment with L R U D in it"}, keys, 2));
  EXPECT_EQ(text.str(), "# a comment with L R U D in it\nLR\nUD\nU\n");
  EXPECT_EQ(ReadKeyText(text), keys);
  // A comment with a line break, as a level file's name may hold, still reads as comment.
  std::istringstream broken(KeyFileText({"finishes a\nUU.txt"}, keys));
  EXPECT_EQ(ReadKeyText(broken), keys) << broken.str();
  std::istringstream spaced("U D\r\n\tL # R R\nR");
  EXPECT_EQ(ReadKeyText(spaced), (std::vector<TArrowKey>{K::Up, K::Down, K::Left, K::Right}));
}

TEST(KeyFile, RejectsOtherLettersWithTheirPlace) {
  std::istringstream text("UU\nUx");
  try {
    ReadKeyText(text);
    FAIL() << "no error";
  } catch (const TKeyFileError& error) {
    EXPECT_EQ(error.Line, 2);
    EXPECT_EQ(error.Column, 2);
  }
}
} // namespace

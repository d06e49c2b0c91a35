// Turns, moves and pushes from the held arrow keys, and the completion test.
#include "game/GameState.h"
#include "game/LevelReader.h"
#include "leveldata/ScriptedHost.h"
#include "tests/game/LevelFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
using Keys = std::set<TArrowKey>;
constexpr TArrowKey L = TArrowKey::Left, R = TArrowKey::Right, U = TArrowKey::Up, D = TArrowKey::Down;

// Every board keeps a spare box walled in at the bottom so that no move finishes the level.
TBoard BoardOf(
    std::vector<std::string> lines, std::function<void(TPoint)> placeVehicle = [](TPoint) {}) {
  // The given lines fill rows 0 to 16 and the three below fill rows 17 to 19, which puts the spare
  // box at (1, 18). A picture longer than 17 lines would be cut here.
  lines.resize(17);
  lines.push_back("111");
  lines.push_back("1#1");
  lines.push_back("111");
  TBoard board{};
  std::istringstream text(LevelText(PaddedLines(lines)));
  ReadLevel(text, board, placeVehicle);
  return board;
}

struct TMoveCase {
  const char* Name;
  std::vector<std::string> Before; // "*" marks the vehicle
  float Heading;                   // HeadingTarget before the keys act
  Keys Held;
  std::vector<std::string> After; // the board afterwards
  TPoint Cell;                    // the vehicle's cell afterwards
  float HeadingAfter;
  float WheelLeft, WheelRight; // wheel targets afterwards
  bool Slides;                 // a box slide started
};

void PrintTo(const TMoveCase& move, std::ostream* out) { *out << move.Name; }

// clang-format off
std::vector<TMoveCase> MoveCases() {
  // The vehicle stands at (2, 2) with floor on its four sides. Its mark is read as floor, so the
  // expected board below has a 0 in that place.
  const std::vector<std::string> room = {"11111", "10001", "10*01", "10001", "11111"};
  const std::vector<std::string> floorAfter = {"11111", "10001", "10001", "10001", "11111"};
  // Line numbers grow toward plus z, and heading 0 faces that way. Left adds 90 to the heading and
  // Right takes 90 off, with the wheels turning 360 in opposite directions; a drive turns both
  // wheels by 360 the same way. Heading 540 is 360 + 180, so it faces minus z, and the heading
  // itself stays 540. A blocked move leaves heading, cell and wheels as they were. In
  // PushOffTarget the box cell turns from $ back into @, since the target stays under the box.
  return {
    {"UpDrivesTowardPlusZ", room, 0, {U}, floorAfter, {2, 3}, 0, 360, 360, false},
    {"DownReversesWithoutTurning", room, 0, {D}, floorAfter, {2, 1}, 0, -360, -360, false},
    {"UpAt90DrivesTowardPlusX", room, 90, {U}, floorAfter, {3, 2}, 90, 360, 360, false},
    {"UpAtMinus90DrivesTowardMinusX", room, -90, {U}, floorAfter, {1, 2}, -90, 360, 360, false},
    {"UpAt540DrivesTowardMinusZ", room, 540, {U}, floorAfter, {2, 1}, 540, 360, 360, false},
    {"LeftTurnsOnly", room, 0, {L}, floorAfter, {2, 2}, 90, -360, 360, false},
    {"RightTurnsOnly", room, 0, {R}, floorAfter, {2, 2}, -90, 360, -360, false},
    {"LeftBeatsRight", room, 0, {L, R}, floorAfter, {2, 2}, 90, -360, 360, false},
    {"RightBeatsUp", room, 0, {R, U}, floorAfter, {2, 2}, -90, 360, -360, false},
    {"LeftBeatsUp", room, 0, {L, U}, floorAfter, {2, 2}, 90, -360, 360, false},
    {"UpBeatsDown", room, 0, {U, D}, floorAfter, {2, 3}, 0, 360, 360, false},
    {"WallBlocks", {"111", "1*1", "111"}, 0, {U}, {"111", "101", "111"}, {1, 1}, 0, 0, 0, false},
    {"EmptyCellBlocks", {"111", "1*1", "1 1"}, 0, {U}, {"111", "101", "1 1"}, {1, 1}, 0, 0, 0, false},
    {"PushOntoFloor", {"111", "1*1", "1#1", "101", "111"}, 0, {U}, {"111", "101", "101", "1#1", "111"}, {1, 2}, 0, 360, 360, true},
    {"PushOntoTarget", {"111", "1*1", "1#1", "1@1", "111"}, 0, {U}, {"111", "101", "101", "1$1", "111"}, {1, 2}, 0, 360, 360, true},
    {"PushOffTarget", {"111", "1*1", "1$1", "101", "111"}, 0, {U}, {"111", "101", "1@1", "1#1", "111"}, {1, 2}, 0, 360, 360, true},
    {"ReversePush", {"111", "101", "1#1", "1*1", "111"}, 0, {D}, {"111", "1#1", "101", "101", "111"}, {1, 2}, 0, -360, -360, true},
    {"BoxIntoWallBlocks", {"111", "1*1", "1#1", "111"}, 0, {U}, {"111", "101", "1#1", "111"}, {1, 1}, 0, 0, 0, false},
    {"BoxIntoBoxBlocks", {"111", "1*1", "1#1", "1$1", "111"}, 0, {U}, {"111", "101", "1#1", "1$1", "111"}, {1, 1}, 0, 0, 0, false},
    {"BoxIntoEmptyBlocks", {"111", "1*1", "1#1", "1 1"}, 0, {U}, {"111", "101", "1#1", "1 1"}, {1, 1}, 0, 0, 0, false},
    {"StepOffTheBoardBlocks", {"*0"}, 180, {U}, {"00"}, {0, 0}, 180, 0, 0, false},
    {"PushOffTheBoardBlocks", {"0*#"}, 0, {D}, {"00#"}, {1, 0}, 0, 0, 0, false},
  };
}
// clang-format on

class MoveTable : public testing::TestWithParam<TMoveCase> {};
} // namespace

TEST_P(MoveTable, ChangesTargetsAndBoard) {
  const TMoveCase& move = GetParam();
  TScriptedHost host;
  TGameState game(host);
  // The callback records the cell but leaves the vehicle's position and target at their defaults,
  // so the target checked below is a plain offset and not a point on the board.
  game.Board = BoardOf(move.Before, [&](TPoint cell) { game.PlayerCell = cell; });
  const TPoint start = game.PlayerCell;
  // HeadingTarget alone is set, not Heading: the direction of a drive comes from the target angle.
  game.HeadingTarget = move.Heading;
  game.KeysActive = true;
  host.HeldKeys = move.Held;

  // Called directly, without a tick, so the targets are checked before the easing can move a value
  // toward them.
  game.HandleKeys();

  // Both boards come from BoardOf and hold the same spare box, so a difference comes from the move
  // itself. The start mark needs no callback here.
  EXPECT_EQ(game.Board, BoardOf(move.After));
  EXPECT_EQ(game.PlayerCell, move.Cell);
  // One cell is 10 units. UpDrivesTowardPlusZ goes from (2, 2) to (2, 3), which gives (0, 0, 10);
  // a turn or a blocked move gives the origin.
  const TPoint3D expectedTarget(10.0f * (move.Cell.X - start.X), 0, 10.0f * (move.Cell.Y - start.Y));
  EXPECT_FALSE(game.PlayerTarget != expectedTarget);
  EXPECT_EQ(game.HeadingTarget, move.HeadingAfter);
  EXPECT_EQ(game.WheelTargetLeft, move.WheelLeft);
  EXPECT_EQ(game.WheelTargetRight, move.WheelRight);
  EXPECT_EQ(game.BoxSlide.Active, move.Slides);
  EXPECT_TRUE(host.Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveTable, testing::ValuesIn(MoveCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(HandleKeys, PushStartsSlideFromTheBoxCellToTheCellBeyond) {
  TScriptedHost host;
  TGameState game(host);
  game.Board = BoardOf({"111", "1*1", "1#1", "101", "111"}, [&](TPoint cell) { game.PlayerCell = cell; });
  game.KeysActive = true;
  host.Hold(TArrowKey::Up);
  game.HandleKeys();
  // The slide names the cell where the box arrives. It runs from the centre of (1, 2), z = -95 + 2
  // * 10 = -75, to the centre of (1, 3), z = -65.
  EXPECT_EQ(game.BoxSlide.Cell, (TPoint{1, 3}));
  EXPECT_FALSE(game.BoxSlide.Pos != TPoint3D(-85, 0, -75));
  EXPECT_FALSE(game.BoxSlide.Target != TPoint3D(-85, 0, -65));
}

TEST(HandleKeys, InactiveKeysAreSampledAndIgnored) {
  TScriptedHost host;
  TGameState game(host);
  // Floor on every side, so a wall cannot be the reason that the vehicle stays.
  game.Board = BoardOf({"000", "0*0", "000"}, [&](TPoint cell) { game.PlayerCell = cell; });
  host.Hold(TArrowKey::Up);
  game.HandleKeys();
  EXPECT_EQ(game.PlayerCell, (TPoint{1, 1}));
  // The key is released before the keys become active, so a move now could come only from a
  // remembered press.
  host.ReleaseAll();
  game.KeysActive = true;
  game.HandleKeys();
  EXPECT_EQ(game.PlayerCell, (TPoint{1, 1})) << "no action is stored for later";
}

class CompletionTest : public testing::Test {
protected:
  CompletionTest() {
    Host.Folder = Levels.Path;
    Levels.Write(1, CorridorLevel());
    Game.LoadLevel(1);
  }

  // Left, then Up once the vehicle has settled: the corridor's box reaches its target.
  void PlayCorridor() {
    // No tick runs between the two calls. The turn sets HeadingTarget to 90 at once, and that is
    // enough for Up to drive toward plus x: the vehicle goes from (1, 1) to (2, 1) and the box
    // from (2, 1) to (3, 1).
    Game.KeysActive = true;
    Host.Hold(TArrowKey::Left);
    Game.HandleKeys();
    // Left beats Up, so if it stayed held the second call would turn the vehicle again instead of
    // driving it.
    Host.ReleaseAll();
    Host.Hold(TArrowKey::Up);
    Game.HandleKeys();
  }

  TLevelFolder Levels;
  TScriptedHost Host;
  TGameState Game{Host};
};

TEST_F(CompletionTest, FinishingTheLastLevelCongratulatesThenEndsTheGame) {
  PlayCorridor();
  ASSERT_EQ(Host.Messages.size(), 2u);
  EXPECT_EQ(Host.Messages[0], "Gratulacje!!!\n\nUkończyłeś poziom 1");
  EXPECT_EQ(Host.Messages[1], "To był ostatni poziom\n\nUkończyłeś całą grę!!!");
  EXPECT_EQ(Host.CloseRequests, 1);
  // The box stands on its target, and with no loose box left the level is finished.
  EXPECT_EQ(Game.Board[BoardIndex({3, 1})], '$');
  EXPECT_FALSE(Game.KeysActive);
  // The turn left the wheel targets at -360 and 360. The drive adds 360 to both, which gives 0 and
  // 720.
  EXPECT_EQ(Game.WheelTargetLeft, 0) << "the wheels turn after the messages";
  EXPECT_EQ(Game.WheelTargetRight, 720);
}

TEST_F(CompletionTest, NestedTicksActOnNoKeyWhileAMessageIsOpen) {
  int nestedTicks = 0;
  // Runs while a message is open, which is in the middle of HandleKeys, so these ticks re-enter
  // the game before the finishing move has returned.
  Host.WhileMessageShown = [&] {
    Host.Hold(TArrowKey::Down);
    for (int tick = 0; tick < 20; ++tick, ++nestedTicks)
      Game.UpdateTick();
    Host.ReleaseAll();
  };
  PlayCorridor();
  // Finishing the last level shows two messages, and 20 ticks run during each.
  EXPECT_EQ(nestedTicks, 40);
  // Had a nested tick acted on Down, the vehicle would have backed out of this cell to (1, 1).
  EXPECT_EQ(Game.PlayerCell, (TPoint{2, 1})) << "the finished level is not played on";
  EXPECT_EQ(Game.Board[BoardIndex({3, 1})], '$');
}

TEST_F(CompletionTest, LevelWithoutLooseBoxesIsFinishedByTheFirstStepNotByLoading) {
  // The one box is already on its target, and the cell at (2, 1) is free. After the turn to 90 the
  // vehicle can step there without pushing anything.
  Levels.Write(1, LevelText(PaddedLines({"1111", "1*01", "1$11", "1111"})));
  Game.LoadLevel(1);
  Game.KeysActive = true;
  Host.Hold(TArrowKey::Left);
  Game.HandleKeys();
  EXPECT_TRUE(Host.Messages.empty()) << "neither the load nor a turn runs the completion test";
  Host.ReleaseAll();
  Host.Hold(TArrowKey::Up);
  Game.HandleKeys();
  EXPECT_EQ(Host.Messages.size(), 2u);
}

// A run's own sequence: told of the finished level before the congratulation, asked what comes
// next only after it has been closed.
class TRecordingSequence : public TLevelSequence {
public:
  // The host is kept by reference because Seen must count the messages shown at the moment of each
  // call. That count in the text is what lets the test check the order of calls and messages.
  explicit TRecordingSequence(TScriptedHost& host, TNextLevel next) : Host(host), Next(next) {}
  void Finished(int level) override { Calls.push_back("finished " + std::to_string(level) + Seen()); }
  TNextLevel After(int level) override {
    Calls.push_back("after " + std::to_string(level) + Seen());
    return Next;
  }
  std::vector<std::string> Calls;

private:
  std::string Seen() const { return " with " + std::to_string(Host.Messages.size()) + " messages shown"; }
  TScriptedHost& Host;
  TNextLevel Next;
};

TEST_F(CompletionTest, ARunsSequenceDecidesWhatFollowsTheCongratulation) {
  struct TCase {
    const char* Name;
    TNextLevel Next;
    std::vector<std::string> Messages; // after the congratulation
    int CloseRequests;
    int LevelAfter;
  };
  const std::string congratulation = "Gratulacje!!!\n\nUkończyłeś poziom 1";
  const std::string closing = "To był ostatni poziom\n\nUkończyłeś całą grę!!!";
  // The first value is the level to go on with and the second says that the run is complete. A
  // completed run shows the closing message and then asks to close; {0, false} asks to close
  // without it.
  const TCase cases[] = {
      {"next level, past the last level of the game's own", {7, false}, {congratulation}, 0, 7},
      {"the run's last level", {0, true}, {congratulation, closing}, 1, 1},
      {"the run cannot go on", {0, false}, {congratulation}, 1, 1},
  };
  // The cases share one game and host, so messages, close requests, level number and board are put
  // back on each pass. Loading the corridor also returns the heading to 0, so that Left faces the
  // box again.
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    Host.Messages.clear();
    Host.CloseRequests = 0;
    Levels.Write(1, CorridorLevel());
    Levels.Write(7, CorridorLevel());
    // The first case leaves the level number at 7, and the sequence has to be told of level 1.
    Game.Level = 1;
    Game.LoadLevel(1);
    TRecordingSequence sequence(Host, test.Next);
    Game.SetLevelSequence(sequence);
    PlayCorridor();
    EXPECT_EQ(sequence.Calls, (std::vector<std::string>{"finished 1 with 0 messages shown",
                                                        "after 1 with 1 messages shown"}));
    EXPECT_EQ(Host.Messages, test.Messages);
    EXPECT_EQ(Host.CloseRequests, test.CloseRequests);
    EXPECT_EQ(Game.Level, test.LevelAfter);
    // In the corridor just played the box has moved on to (3, 1), so a box back at (2, 1) means a
    // fresh load.
    if (test.LevelAfter == 7) EXPECT_EQ(Game.Board[BoardIndex({2, 1})], '#') << "level 7 was loaded";
  }
}

// Below the last level the next level loads; when that load fails the error ends the tick.
TEST_F(CompletionTest, FailingNextLevelLoadEndsTheTick) {
  Levels.Write(1, LevelText(PaddedLines({"1111"}, 19)));
  // Level 0 is below the last level, so finishing it leads to level 1, the broken file.
  Game.Level = 0;
  Game.KeysActive = true;
  Host.Hold(TArrowKey::Left);
  Game.UpdateTick();
  Host.ReleaseAll();
  // Real ticks are used here, so the turn needs time to settle before the keys act again.
  for (int tick = 0; tick < 12; ++tick)
    Game.UpdateTick();
  Host.Hold(TArrowKey::Up);
  const std::size_t titlesBefore = Host.Titles.size();
  EXPECT_THROW(Game.UpdateTick(), TLevelError);
  EXPECT_EQ(Host.Messages, std::vector<std::string>{"Gratulacje!!!\n\nUkończyłeś poziom 0"});
  // The number has already moved on when the load throws, and it is not taken back.
  EXPECT_EQ(Game.Level, 1);
  EXPECT_EQ(Host.CloseRequests, 0);
  EXPECT_EQ(Host.Titles.size(), titlesBefore) << "the rest of the tick is skipped";
  // 360 is what the left turn gave; the drive would have raised it to 720.
  EXPECT_EQ(Game.WheelTargetRight, 360) << "the wheel change after the test is skipped too";
}

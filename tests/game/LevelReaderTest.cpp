// Level files: the reader's line handling and errors, and what a load does to the game state.
#include "game/LevelReader.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "leveldata/ScriptedHost.h"
#include "tests/game/LevelFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {
struct TReadCase {
  const char* Name;
  std::string Text;
  const char* Error; // nullptr when the text loads
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// TReadCase.
void PrintTo(const TReadCase& c, std::ostream* out) { *out << c.Name; }

// Rows are joined as given, without padding, so a row shorter than 20 characters stays a short
// line.
std::string Rows(int count, const std::string& row) {
  return LevelText(std::vector<std::string>(count, row));
}

std::string WithShortLine7() {
  auto lines = PaddedLines({});
  lines[7] = "000000000000";
  return LevelText(lines);
}

std::string WithNulInLine3() {
  auto text = LevelText(PaddedLines({}));
  text[3 * 21 + 5] = '\0';
  return text;
}

std::string Row20 = std::string(20, '0');

// A board in which every line and column differs from its neighbours, so a line or a
// character read from the wrong place shows: line y, column x holds "01#@$ "[(x + 2y) % 6].
std::vector<std::string> PatternLines() {
  std::vector<std::string> lines(BoardSize);
  // For example, cell (3, 2) gets index (3 + 4) % 6 = 1, a wall. A step along a line moves the
  // index by 1 and a step down a column by 2, so neighbours differ. The pattern has no start
  // character, so its board equals its text.
  for (int y = 0; y < BoardSize; ++y)
    for (int x = 0; x < BoardSize; ++x)
      lines[y] += "01#@$ "[(x + 2 * y) % 6];
  return lines;
}

// The pattern's lines with five wall characters after each, and ten lines of boxes after them.
std::string PatternWithLongAndExtraLines() {
  auto lines = PatternLines();
  for (auto& line : lines)
    line += "11111";
  // The twenty lines are lengthened first; resize then appends ten more and leaves those alone. A
  // reader that carried the surplus of a line into the next one would put walls where the pattern
  // has other codes.
  lines.resize(30, std::string(25, '#'));
  return LevelText(lines);
}

std::vector<TReadCase> ReadCases() {
  return {
      {"LfLines", LevelText(PatternLines()), nullptr},
      {"CrLfLines", LevelText(PatternLines(), "\r\n"), nullptr},
      {"CrLines", LevelText(PatternLines(), "\r"), nullptr},
      {"NoFinalLineEnd", LevelText(PatternLines()).substr(0, 20 * 21 - 1), nullptr},
      {"LongLinesAndExtraLines", PatternWithLongAndExtraLines(), nullptr},
      {"NineteenLines", Rows(19, Row20), "List index out of bounds (19)"},
      {"EmptyText", "", "List index out of bounds (0)"},
      {"OnlyLineEnds", std::string(40, '\n'), "Range check error"},
      {"ShortLine7", WithShortLine7(), "Range check error"},
      {"NulEndsTextInLine3", WithNulInLine3(), "Range check error"},
      {"NulAtLineStart", Rows(3, Row20) + std::string(1, '\0') + Rows(17, Row20),
       "List index out of bounds (3)"},
  };
}

class ReadLevelTable : public testing::TestWithParam<TReadCase> {};
} // namespace

// A text that loads gives the pattern's board, cell (x, y) from line y, character x.
TEST_P(ReadLevelTable, LoadsOrFailsWithTheGamesMessage) {
  // Zeroed, and 0 is no code of the pattern, so a cell the reader skipped cannot match by chance.
  TBoard board{};
  std::istringstream text(GetParam().Text);
  if (!GetParam().Error) {
    EXPECT_NO_THROW(ReadLevel(text, board, [](TPoint) {}));
    const auto lines = PatternLines();
    // ASSERT_EQ stops at the first wrong cell; one misplaced line end could otherwise report
    // hundreds of them.
    for (int y = 0; y < BoardSize; ++y)
      for (int x = 0; x < BoardSize; ++x)
        ASSERT_EQ(board[BoardIndex({x, y})], lines[y][x]) << "cell " << x << ", " << y;
    return;
  }
  try {
    ReadLevel(text, board, [](TPoint) {});
    FAIL() << "no error";
  } catch (const TLevelError& error) {
    EXPECT_STREQ(error.what(), GetParam().Error);
  }
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Texts, ReadLevelTable, testing::ValuesIn(ReadCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ReadLevel, MapsCharactersToCellCodesColumnMajor) {
  // Column 5 holds the start character, which is stored as floor and reported through the
  // callback. The dot, the letters and the tab in columns 6 to 9 mean nothing to the reader and
  // become empty cells.
  auto lines = PaddedLines({"0@#$1*.a\tx"});
  TBoard board{};
  std::istringstream text(LevelText(lines));
  std::vector<TPoint> starts;
  ReadLevel(text, board, [&](TPoint cell) { starts.push_back(cell); });
  const std::string expected = "0@#$10    ";
  for (int x = 0; x < 10; ++x)
    EXPECT_EQ(board[x * 20 + 0], expected[x]) << "column " << x;
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], (TPoint{5, 0}));
}

TEST(ReadLevel, ShortLineKeepsCellsReadBeforeIt) {
  TBoard board;
  // Walls everywhere, a code that the text does not contain, so a cell still holding '1' was not
  // written.
  board.fill('1');
  std::istringstream text(WithShortLine7());
  EXPECT_THROW(ReadLevel(text, board, [](TPoint) {}), TLevelError);
  EXPECT_EQ(board[BoardIndex({0, 6})], ' ');
  EXPECT_EQ(board[BoardIndex({11, 7})], '0');
  EXPECT_EQ(board[BoardIndex({12, 7})], '1') << "cells after the missing character keep their codes";
  EXPECT_EQ(board[BoardIndex({0, 8})], '1');
}

TEST(ReadLevel, ReportsWhereTheTextRanOut) {
  TBoard board{};
  std::istringstream text(WithShortLine7());
  try {
    ReadLevel(text, board, [](TPoint) {});
    FAIL();
  } catch (const TLevelError& error) {
    EXPECT_EQ(error.Line, 7);
    EXPECT_EQ(error.Column, 12);
  }
}

// A huge first line is skipped, not kept: the reader stops after the line it needs.
TEST(ReadLevel, ReadsOnlyWhatItNeeds) {
  // The long line comes after the twenty lines the board needs, and it has no line end of its own.
  std::string text = Rows(20, Row20) + std::string(1 << 20, 'x');
  std::istringstream stream(text);
  TBoard board{};
  ReadLevel(stream, board, [](TPoint) {});
  // Twenty lines of 20 characters and a line end make 420, so the stream stands right behind the
  // twentieth line end and nothing of the long line has been consumed.
  EXPECT_EQ(stream.tellg(), 20 * 21);
}

class LoadLevelTest : public testing::Test {
protected:
  // The members are built before this body runs, so the host gets its folder after Game has been
  // made on it but before a test loads a level.
  LoadLevelTest() { Host.Folder = Levels.Path; }
  TLevelFolder Levels;
  TScriptedHost Host;
  TGameState Game{Host};
};

TEST_F(LoadLevelTest, CorridorPlacesVehicleAndCamera) {
  Levels.Write(1, CorridorLevel());
  Game.LoadLevel(1);
  EXPECT_EQ(Game.PlayerCell, (TPoint{1, 1}));
  // A cell is 10 units wide and the centre of cell 0 is at -95, so cell 1 is centred on -95 + 10 =
  // -85. Position and target are equal: the vehicle starts at rest.
  EXPECT_FALSE(Game.PlayerPos != TPoint3D(-85, 0, -85));
  EXPECT_FALSE(Game.PlayerTarget != TPoint3D(-85, 0, -85));
  EXPECT_EQ(Game.HeadingTarget, 0);
  EXPECT_EQ(Game.Board[BoardIndex({1, 1})], '0');
  EXPECT_EQ(Game.Board[BoardIndex({2, 1})], '#');
  EXPECT_EQ(Game.Board[BoardIndex({3, 1})], '@');
  EXPECT_FALSE(Game.EyePos != TPoint3D(-800, 0, 1500));
}

TEST_F(LoadLevelTest, LastStartCellWins) {
  auto lines = PaddedLines({});
  lines[2][4] = '*';
  lines[5][3] = '*';
  Levels.Write(2, LevelText(lines));
  Game.LoadLevel(2);
  EXPECT_EQ(Game.PlayerCell, (TPoint{3, 5}));
  EXPECT_EQ(Game.Board[BoardIndex({4, 2})], '0');
  EXPECT_EQ(Game.Board[BoardIndex({3, 5})], '0');
}

TEST_F(LoadLevelTest, LevelWithoutStartKeepsTheVehicle) {
  Levels.Write(1, CorridorLevel());
  Levels.Write(2, Rows(20, Row20));
  Game.LoadLevel(1);
  // A value that loading a start cell would replace with 0, so finding 90 afterwards shows that
  // the heading was left alone.
  Game.HeadingTarget = 90;
  Game.LoadLevel(2);
  EXPECT_EQ(Game.PlayerCell, (TPoint{1, 1}));
  EXPECT_EQ(Game.HeadingTarget, 90);
  EXPECT_EQ(Game.Board[BoardIndex({0, 0})], '0');
}

// A level read apart and placed lands as loading its file lands: the same board, the vehicle on the
// last start cell, facing down the file, its position and goal on the cell's centre.
TEST_F(LoadLevelTest, PlacedLevelLandsAsItsLoadedFile) {
  // Two starts, at (1, 1) and (2, 2); the second one counts.
  auto lines = PaddedLines({"1111111", "1*0#0@1", "10*0001", "1111111"});
  Levels.Write(1, LevelText(lines));
  Game.LoadLevel(1);
  TGameState placed(Host);
  // Cell, position and heading are set to values that the level does not give, so the matches
  // below must come from PlaceLevel.
  placed.PlayerCell = {7, 7};
  placed.PlayerPos = placed.PlayerTarget = TPoint3D(1, 2, 3);
  placed.Heading = placed.HeadingTarget = 270;
  placed.PlaceLevel(ReadLevelFile(Levels.Path + "plansza1.txt"));
  EXPECT_EQ(placed.Board, Game.Board);
  EXPECT_EQ(placed.PlayerCell, (TPoint{2, 2}));
  EXPECT_EQ(placed.PlayerCell, Game.PlayerCell);
  EXPECT_FALSE(placed.PlayerPos != Game.PlayerPos);
  EXPECT_FALSE(placed.PlayerTarget != Game.PlayerTarget);
  EXPECT_EQ(placed.Heading, 0);
  EXPECT_EQ(placed.HeadingTarget, 0);

  TLevel noStart;
  noStart.Board.fill(CellFloor);
  placed.PlaceLevel(noStart);
  EXPECT_EQ(placed.Board[BoardIndex({0, 0})], CellFloor);
  EXPECT_EQ(placed.PlayerCell, (TPoint{2, 2})) << "a level without a start leaves the vehicle";
}

TEST_F(LoadLevelTest, MissingFileOrFolderOnlyResetsTheCamera) {
  Levels.Write(1, CorridorLevel());
  Game.LoadLevel(1);
  // Level 3 gets a folder under its file name, and the other numbers in the loop have no file.
  // Both kinds must act alike.
  std::filesystem::create_directory(Levels.Path + "plansza3.txt");
  for (int level : {0, 3, 11, -1}) {
    // Moved away again on each pass; otherwise the reset of the pass before would satisfy the
    // check.
    Game.EyePos = TPoint3D(1, 2, 3);
    Game.LoadLevel(level);
    EXPECT_FALSE(Game.EyePos != TPoint3D(-800, 0, 1500)) << level;
    EXPECT_EQ(Game.Board[BoardIndex({2, 1})], '#') << level;
    EXPECT_EQ(Game.PlayerCell, (TPoint{1, 1})) << level;
  }
}

TEST_F(LoadLevelTest, ShortFileKeepsCameraAndPartialBoard) {
  auto lines = PaddedLines({"", "  *"}, 19);
  Levels.Write(4, LevelText(lines));
  Game.Board.fill('1');
  Game.EyePos = TPoint3D(1, 2, 3);
  try {
    Game.LoadLevel(4);
    FAIL();
  } catch (const TLevelError& error) {
    EXPECT_STREQ(error.what(), "List index out of bounds (19)");
  }
  EXPECT_EQ(Game.Board[BoardIndex({5, 18})], ' ');
  EXPECT_EQ(Game.Board[BoardIndex({5, 19})], '1');
  EXPECT_EQ(Game.PlayerCell, (TPoint{2, 1})) << "the start read before the error places the vehicle";
  EXPECT_FALSE(Game.EyePos != TPoint3D(1, 2, 3));
}

// A kernel setting that can be written but not read, by root too: a regular file that exists
// and cannot be opened for reading. Empty when the system has none.
std::string UnreadableKernelFile() {
  for (const char* name : {"/proc/sys/vm/compact_memory", "/proc/sys/vm/drop_caches"}) {
    // The stat check comes first because a missing name would fail to open as well. The stream
    // tests false when its open fails.
    struct stat info {};
    if (stat(name, &info) == 0 && S_ISREG(info.st_mode) && !std::ifstream(name)) return name;
  }
  return {};
}

TEST_F(LoadLevelTest, UnreadableFileFailsBeforeAnyCellChanges) {
  const std::string unreadable = UnreadableKernelFile();
  if (unreadable.empty()) GTEST_SKIP() << "no write-only kernel setting to link to";
  // The link gives the level's file name to the kernel file, so the load finds a regular file and
  // fails on opening it. A missing file, by contrast, resets the camera without an error.
  std::filesystem::create_symlink(unreadable, Levels.Path + "plansza1.txt");
  std::string message;
  try {
    Game.LoadLevel(1);
  } catch (const TLevelError& error) {
    message = error.what();
  }
  EXPECT_EQ(message, "Cannot open file " + Levels.Path + "plansza1.txt");
  // The board still has the zeros it was made with; the reader stores character codes, so a 0 here
  // means nothing was written.
  EXPECT_EQ(Game.Board[BoardIndex({0, 0})], 0);
  EXPECT_FALSE(Game.EyePos != TPoint3D()) << "the camera is not reset";
}

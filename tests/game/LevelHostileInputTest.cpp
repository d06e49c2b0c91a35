// Level files that are broken, huge or not files at all: each load ends in the level rules'
// behaviour or one of the game's errors, reads no more than it needs, and the game goes on.
#include "game/GameState.h"
#include "game/LevelReader.h"
#include "leveldata/ScriptedHost.h"
#include "tests/game/LevelFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

constexpr int HostileLevel = 5;                // the level number the hostile file takes
constexpr int GoodLevel = 9;                   // a corridor level loaded after it
constexpr off_t TwoGigabytes = off_t{1} << 31; // bytes
constexpr std::size_t TenMegabytes = 10 << 20; // bytes
constexpr long ReadAllowance = 1 << 20;        // bytes a load may read from a hole

enum class TOutcome {
  Loads,   // the board is rewritten and the camera reset
  Missing, // not a level file: only the camera is reset
  Fails,   // the game's error; the camera stays
};

struct THostileCase {
  const char* Name;
  std::function<void(const std::string& path)> Make; // creates the level file at path
  TOutcome Outcome;
  const char* Error;     // the error's text when the load fails
  bool FromHole = false; // most of the file is a hole: the load must not read it
};

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file of the given size that is one hole, after the given text.
void WriteSparse(const std::string& path, const std::string& text, off_t size) {
  WriteBytes(path, text);
  ASSERT_EQ(truncate(path.c_str(), size), 0);
}

std::string FullLevel() { return CorridorLevel(); }

// Every byte value but 0, over and over: line ends fall at bytes 10 and 13.
std::string AllNonZeroBytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<char>(1 + i % 255);
  return bytes;
}

// Twenty lines of bytes 0x80 and up: none of them means anything.
std::string HighByteLevel() {
  std::string line;
  for (int i = 0; i < 20; ++i)
    line += static_cast<char>(0x80 + i * 6);
  return LevelText(std::vector<std::string>(20, line));
}

std::vector<THostileCase> HostileCases() {
  return {
      {"EmptyFile", [](auto& path) { WriteBytes(path, ""); }, TOutcome::Fails,
       "List index out of bounds (0)"},
      {"OnlyCrLfLineEnds", [](auto& path) { WriteBytes(path, std::string(2000, '\r') + "\n"); },
       TOutcome::Fails, "Range check error"},
      {"TenMegabyteSingleLine", [](auto& path) { WriteBytes(path, std::string(TenMegabytes, '1')); },
       TOutcome::Fails, "List index out of bounds (1)"},
      {"TenMegabyteFirstLineThenTheLevel",
       [](auto& path) { WriteBytes(path, std::string(TenMegabytes, '1') + "\n" + FullLevel().substr(21)); },
       TOutcome::Loads, nullptr},
      {"TwoGigabyteHole", [](auto& path) { WriteSparse(path, "", TwoGigabytes); }, TOutcome::Fails,
       "List index out of bounds (0)", true},
      {"LevelThenTwoGigabyteHole", [](auto& path) { WriteSparse(path, FullLevel(), TwoGigabytes); },
       TOutcome::Loads, nullptr, true},
      {"OnlyNulBytes", [](auto& path) { WriteBytes(path, std::string(4096, '\0')); }, TOutcome::Fails,
       "List index out of bounds (0)"},
      {"LevelThenNulThenGarbage",
       [](auto& path) { WriteBytes(path, FullLevel() + std::string(1, '\0') + AllNonZeroBytes(5000)); },
       TOutcome::Loads, nullptr},
      {"BinaryGarbage", [](auto& path) { WriteBytes(path, AllNonZeroBytes(5000)); }, TOutcome::Fails,
       "Range check error"},
      {"HighBytesOnly", [](auto& path) { WriteBytes(path, HighByteLevel()); }, TOutcome::Loads, nullptr},
      {"LinkToMissingFile", [](auto& path) { fs::create_symlink(path + ".gone", path); }, TOutcome::Missing,
       nullptr},
      {"LinkToLevelFile",
       [](auto& path) {
         WriteBytes(path + ".real", FullLevel());
         fs::create_symlink(path + ".real", path);
       },
       TOutcome::Loads, nullptr},
      {"LinkToEndlessDevice", [](auto& path) { fs::create_symlink("/dev/zero", path); }, TOutcome::Missing,
       nullptr},
      {"Fifo", [](auto& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, TOutcome::Missing, nullptr},
  };
}

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const THostileCase& hostile, std::ostream* out) { *out << hostile.Name; }

// Bytes this process has read from files so far.
long BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

// Keeps opening the FIFO's writing end while it lives, so that a load that wrongly opened the
// FIFO for reading sees an empty text instead of waiting forever for a writer.
class TFifoWatchdog {
public:
  explicit TFifoWatchdog(std::string path)
      : Thread([this, path] {
          while (!Stop) {
            const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
        }) {}
  ~TFifoWatchdog() {
    Stop = true;
    Thread.join();
  }

private:
  std::atomic<bool> Stop{false};
  std::thread Thread;
};

class HostileLevelFile : public testing::TestWithParam<THostileCase> {
protected:
  HostileLevelFile() { Host.Folder = Levels.Path; }

  TLevelFolder Levels;
  TScriptedHost Host;
  TGameState Game{Host};
};
} // namespace

TEST_P(HostileLevelFile, EndsInTheRulesOrTheGamesErrorAndTheGameGoesOn) {
  const THostileCase& hostile = GetParam();
  const std::string path = LevelFileName(Levels.Path, HostileLevel);
  hostile.Make(path);
  if (HasFatalFailure()) return;
  Game.Board.fill(CellWall);
  Game.PlayerCell = {7, 7};
  Game.EyePos = TPoint3D(1, 2, 3);

  const long readBefore = BytesRead();
  ASSERT_GE(readBefore, 0) << "no /proc/self/io";
  std::string error;
  {
    TFifoWatchdog watchdog(path);
    try {
      Game.LoadLevel(HostileLevel);
    } catch (const TLevelError& levelError) {
      error = levelError.what();
    }
  }
  if (hostile.FromHole) {
    EXPECT_LT(BytesRead() - readBefore, ReadAllowance) << "the load read the hole";
  }

  switch (hostile.Outcome) {
  case TOutcome::Loads:
    EXPECT_EQ(error, "");
    EXPECT_FALSE(Game.EyePos != TPoint3D(-800, 0, 1500));
    EXPECT_EQ(Game.Board[BoardIndex({19, 19})], CellEmpty) << "the whole board is rewritten";
    break;
  case TOutcome::Missing:
    EXPECT_EQ(error, "");
    EXPECT_FALSE(Game.EyePos != TPoint3D(-800, 0, 1500));
    EXPECT_EQ(Game.Board[BoardIndex({0, 0})], CellWall) << "the board is untouched";
    EXPECT_EQ(Game.PlayerCell, (TPoint{7, 7}));
    break;
  case TOutcome::Fails:
    EXPECT_EQ(error, hostile.Error);
    EXPECT_FALSE(Game.EyePos != TPoint3D(1, 2, 3)) << "a failed load leaves the camera";
    EXPECT_EQ(Game.Board[BoardIndex({19, 19})], CellWall) << "cells after the failure keep their codes";
    break;
  }

  Levels.Write(GoodLevel, CorridorLevel());
  Game.LoadLevel(GoodLevel);
  EXPECT_EQ(Game.PlayerCell, (TPoint{1, 1}));
  EXPECT_EQ(Game.Board[BoardIndex({2, 1})], CellBox);
  Game.UpdateTick();
  EXPECT_TRUE(Game.KeysActive);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileLevelFile, testing::ValuesIn(HostileCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// Bytes 1..9 make line 0 nine characters long; every one of them, like the high bytes, is an
// empty cell, and the failure comes at the tenth character.
TEST(HostileLevelText, GarbageBecomesEmptyCellsUpToTheShortLine) {
  TBoard board;
  board.fill(CellWall);
  std::istringstream text(AllNonZeroBytes(5000));
  try {
    ReadLevel(text, board, [](TPoint) {});
    FAIL() << "no error";
  } catch (const TLevelError& error) {
    EXPECT_EQ(error.Line, 0);
    EXPECT_EQ(error.Column, 9);
  }
  for (int x = 0; x < 9; ++x)
    EXPECT_EQ(board[BoardIndex({x, 0})], CellEmpty) << x;
  EXPECT_EQ(board[BoardIndex({9, 0})], CellWall);

  std::istringstream highBytes(HighByteLevel());
  ReadLevel(highBytes, board, [](TPoint) { ADD_FAILURE() << "no byte above 0x7f is a start cell"; });
  for (char code : board)
    EXPECT_EQ(code, CellEmpty);
}

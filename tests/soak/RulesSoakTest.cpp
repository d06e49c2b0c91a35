// A long run of the rules: random arrow keys held and released over every shipped level and a
// few random boards without walls around them and the tests' corridor, with level loads in between and the
// rules' invariants checked after every tick, nested ticks inside completion messages included.
// CRANDEL3D_SOAK_TICKS sets the length (100000 by default), CRANDEL3D_SOAK_SEED the seed.
#include "game/GameState.h"
#include "game/LevelReader.h"
#include "leveldata/ScriptedHost.h"
#include "tests/game/LevelFolder.h"
#include "tests/game/RulesInvariants.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <regex>

namespace {
namespace fs = std::filesystem;

constexpr long DefaultTicks = 100000;    // ticks in all, nested ones included
constexpr int RandomBoards = 4;          // generated levels besides the shipped ones
constexpr int FirstRandomBoard = 1001;   // their level numbers
constexpr int CorridorNumber = 1000;     // the tests' corridor, finished by a turn and a push
constexpr int MaxTicksPerKeys = 40;      // keys stay held or released up to this long
constexpr int MinTicksPerLoad = 200;     // a level is played this long at least ...
constexpr int MaxTicksPerLoad = 4000;    // ... and this long at most before the next load
constexpr int NestedTicksPerMessage = 5; // ticks that run inside an open message box
constexpr std::uint32_t TickMilliseconds = 40;

struct TSoakLevel {
  std::string Folder; // ends in '/'
  int Number;
};

long TicksWanted() {
  const char* text = std::getenv("CRANDEL3D_SOAK_TICKS");
  return text ? std::atol(text) : DefaultTicks;
}

std::uint64_t SeedWanted() {
  if (const char* text = std::getenv("CRANDEL3D_SOAK_SEED")) return std::strtoull(text, nullptr, 0);
  return std::random_device{}();
}

std::vector<TSoakLevel> ShippedLevels() {
  std::vector<TSoakLevel> levels;
  const std::regex levelName("plansza(-?[0-9]+)\\.txt");
  for (const auto& entry : fs::directory_iterator(CRANDEL3D_LEVELS_DIR)) {
    std::smatch match;
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && std::regex_match(name, match, levelName))
      levels.push_back({std::string(CRANDEL3D_LEVELS_DIR) + "/", std::stoi(match[1])});
  }
  return levels;
}

// A board of random cells with no wall around it, so that moves and pushes reach its edges,
// holding the given number of loose boxes among many targets so that levels get finished.
std::string RandomBoard(std::mt19937_64& random, int looseBoxes) {
  const std::string codes = "00000000000000@@@$1 ";
  std::vector<std::string> lines(BoardSize, std::string(BoardSize, ' '));
  for (auto& line : lines)
    for (char& cell : line)
      cell = codes[random() % codes.size()];
  for (int box = 0; box < looseBoxes; ++box)
    lines[random() % BoardSize][random() % BoardSize] = '#';
  lines[random() % BoardSize][random() % BoardSize] = '*';
  return LevelText(lines);
}

// Mostly one key at a time, as a player drives, and mostly forward; sometimes none or several.
void HoldRandomKeys(TScriptedHost& host, std::mt19937_64& random) {
  host.ReleaseAll();
  const int pick = static_cast<int>(random() % 20);
  if (pick < 2) return;
  if (pick < 10)
    host.Hold(TArrowKey::Up);
  else if (pick < 18)
    host.Hold(static_cast<TArrowKey>(random() % 4));
  else
    for (TArrowKey key : {TArrowKey::Left, TArrowKey::Right, TArrowKey::Up, TArrowKey::Down})
      if (random() % 2) host.Hold(key);
}

class TSoakRun {
public:
  TSoakRun(std::uint64_t seed, long ticks) : Random(seed), TicksLeft(ticks) {
    Levels = ShippedLevels();
    for (int i = 0; i < RandomBoards; ++i) {
      Generated.Write(FirstRandomBoard + i, RandomBoard(Random, 1 << (2 * i)));
      Levels.push_back({Generated.Path, FirstRandomBoard + i});
    }
    Generated.Write(CorridorNumber, CorridorLevel());
    Levels.push_back({Generated.Path, CorridorNumber});
    Host.Clock = static_cast<std::uint32_t>(Random());
    Host.WhileMessageShown = [this] {
      for (int tick = 0; tick < NestedTicksPerMessage && Broken.empty(); ++tick)
        Tick();
    };
  }

  // Plays until the ticks are used up or a rule breaks; returns the broken rule or "".
  std::string Play() {
    while (TicksLeft > 0 && Broken.empty())
      PlayOneLevel();
    return Broken;
  }

  std::string Where() const {
    return "level " + std::to_string(CurrentLevel) + ", tick " + std::to_string(TicksDone) + ", cell (" +
           std::to_string(Game.PlayerCell.X) + ", " + std::to_string(Game.PlayerCell.Y) + ")";
  }

  std::size_t LevelCount() const { return Levels.size(); }
  long TicksDone = 0;
  long Loads = 0;
  long Pushes = 0;
  long Completions = 0;

private:
  void PlayOneLevel() {
    const TSoakLevel& level = Levels[Random() % Levels.size()];
    CurrentLevel = level.Number;
    Host.Folder = level.Folder;
    Host.CloseRequests = 0;
    Game.Level = level.Number;
    try {
      Game.LoadLevel(level.Number);
    } catch (const TLevelError& error) {
      Broken = std::string("the level does not load: ") + error.what();
      return;
    }
    ++Loads;
    Invariants.Restart();
    if (Invariants.UnreadCells() != 0) Broken = "the load left cells unwritten";
    if (!TRulesInvariants::IsFree(Game.Board[BoardIndex(Game.PlayerCell)]))
      Broken = "the level places the vehicle on no floor cell (has it a start cell \"*\"?)";
    int ticksToKeyChange = 0;
    long ticks = MinTicksPerLoad + static_cast<long>(Random() % (MaxTicksPerLoad - MinTicksPerLoad));
    for (; ticks > 0 && TicksLeft > 0 && Broken.empty() && Host.CloseRequests == 0; --ticks) {
      if (--ticksToKeyChange <= 0) {
        HoldRandomKeys(Host, Random);
        ticksToKeyChange = 1 + static_cast<int>(Random() % MaxTicksPerKeys);
      }
      const std::size_t messages = Host.Messages.size();
      const TBoard before = Game.Board;
      Tick();
      Pushes += Game.Board != before;
      if (Host.Messages.size() != messages) ++Completions;
    }
  }

  void Tick() {
    Game.UpdateTick();
    Host.Clock += TickMilliseconds;
    Host.Titles.clear();
    ++TicksDone;
    --TicksLeft;
    if (Broken.empty()) Broken = Invariants.Violation();
  }

  std::mt19937_64 Random;
  long TicksLeft;
  TLevelFolder Generated;
  std::vector<TSoakLevel> Levels;
  TScriptedHost Host;
  TGameState Game{Host};
  TRulesInvariants Invariants{Game};
  int CurrentLevel = 0;
  std::string Broken; // the first broken rule
};
} // namespace

TEST(RulesSoak, RandomKeysOnEveryLevelKeepTheRules) {
  const std::uint64_t seed = SeedWanted();
  const long ticks = TicksWanted();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (rerun with CRANDEL3D_SOAK_SEED=" + std::to_string(seed) +
               " CRANDEL3D_SOAK_TICKS=" + std::to_string(ticks) + ")");
  TSoakRun run(seed, ticks);
  ASSERT_GT(run.LevelCount(), static_cast<std::size_t>(RandomBoards + 1))
      << "no shipped level in " CRANDEL3D_LEVELS_DIR;
  const std::string broken = run.Play();
  ASSERT_EQ(broken, "") << "at " << run.Where();
  EXPECT_GE(run.TicksDone, ticks);
  std::cout << "soak: " << run.TicksDone << " ticks, " << run.Loads << " loads of " << run.LevelCount()
            << " levels, " << run.Pushes << " pushes, " << run.Completions << " completions, seed " << seed
            << "\n";
}

// Fuzz target: a fuzzed level file loaded by the game, then fuzzed arrow keys over a run of
// ticks. Checks after every tick what no level or key sequence may break: boxes and targets
// are conserved, the board holds only cell codes, the vehicle stays on the board and off
// walls and boxes once it has moved, and every float stays finite.
//
// Input layout (libFuzzer's data provider takes integers from the end): the tick script at the
// end, then the level text, which is everything left at the front.
#include "GameState.h"
#include "LevelFolder.h"
#include "LevelReader.h"
#include "ScriptedHost.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {
constexpr int MaxScriptSteps = 64;       // key bytes per input
constexpr int NestedTicksPerMessage = 3; // ticks that run inside an open message box

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsFinite(const TPoint3D& p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }

bool SamePlace(const TPoint3D& a, const TPoint3D& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }

struct TCounts {
  int Boxes = 0;   // "#" and "$"
  int Targets = 0; // "@" and "$"
  int Unread = 0;  // byte 0: cells no level has written
};

TCounts CountCells(const TBoard& board) {
  TCounts counts;
  for (char code : board) {
    counts.Boxes += code == CellBox || code == CellBoxOnTarget;
    counts.Targets += code == CellTarget || code == CellBoxOnTarget;
    counts.Unread += code == 0;
    Check(code == 0 || code == CellFloor || code == CellTarget || code == CellBox ||
          code == CellBoxOnTarget || code == CellWall || code == CellEmpty);
  }
  return counts;
}

// The folder that stands for the executable's, made once per fuzzing process.
const std::string& LevelFolder() {
  static const TLevelFolder folder;
  return folder.Path;
}

class TRulesChecker {
public:
  explicit TRulesChecker(const TGameState& game) : Game(game) { Restart(); }

  // Takes the state after a load as the new reference.
  void Restart() {
    Loaded = CountCells(Game.Board);
    Seen = Game.Board;
    Offset = Game.PlayerTarget - TPoint3D(CellToWorld(Game.PlayerCell.X), 0, CellToWorld(Game.PlayerCell.Y));
    StartCell = Game.PlayerCell;
  }

  void CheckState() {
    // Most ticks change no cell; only a changed board needs counting.
    if (Game.Board != Seen) {
      const TCounts now = CountCells(Game.Board);
      Check(now.Boxes == Loaded.Boxes && now.Targets == Loaded.Targets && now.Unread == Loaded.Unread);
      Seen = Game.Board;
    }
    Check(IsOnBoard(Game.PlayerCell));
    if (!(Game.PlayerCell == StartCell)) {
      const char code = Game.Board[BoardIndex(Game.PlayerCell)];
      Check(code == CellFloor || code == CellTarget);
    }
    // The vehicle's target moves by whole cells together with its cell.
    const TPoint3D cellCentre(CellToWorld(Game.PlayerCell.X), 0, CellToWorld(Game.PlayerCell.Y));
    Check(SamePlace(Game.PlayerTarget - cellCentre, Offset));
    for (const TPoint3D& p : {Game.EyePos, Game.EyeTarget, Game.PlayerPos, Game.PlayerTarget,
                              Game.BoxSlide.Pos, Game.BoxSlide.Target})
      Check(IsFinite(p));
    for (float value : {Game.Heading, Game.HeadingTarget, Game.WheelAngleLeft, Game.WheelAngleRight,
                        Game.WheelTargetLeft, Game.WheelTargetRight, Game.ViewAngle, Game.BeaconAngle})
      Check(std::isfinite(value));
    Check(Game.BeaconAngle >= 0 && Game.BeaconAngle < 360);
    Check(std::fmod(Game.HeadingTarget, 90.0f) == 0);
  }

private:
  const TGameState& Game;
  TCounts Loaded;
  TBoard Seen{}; // the board as last counted
  TPoint3D Offset;
  TPoint StartCell{};
};

void SetKeys(TScriptedHost& host, std::uint8_t keys) {
  host.ReleaseAll();
  if (keys & 1) host.Hold(TArrowKey::Left);
  if (keys & 2) host.Hold(TArrowKey::Right);
  if (keys & 4) host.Hold(TArrowKey::Up);
  if (keys & 8) host.Hold(TArrowKey::Down);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int steps = input.ConsumeIntegralInRange(0, MaxScriptSteps);
  std::vector<std::uint8_t> script = input.ConsumeBytes<std::uint8_t>(steps);
  const std::uint32_t clock = input.ConsumeIntegral<std::uint32_t>();
  const std::string levelText = input.ConsumeRemainingBytesAsString();

  std::ofstream(LevelFolder() + "plansza1.txt", std::ios::binary | std::ios::trunc) << levelText;
  TScriptedHost host;
  host.Folder = LevelFolder();
  host.Clock = clock;
  TGameState game(host);
  try {
    game.LoadLevel(1);
  } catch (const TLevelError&) {
    // The game goes on with the cells read so far, as the window does after its error box.
  }
  TRulesChecker checker(game);
  host.WhileMessageShown = [&] {
    for (int tick = 0; tick < NestedTicksPerMessage; ++tick) {
      game.UpdateTick();
      checker.CheckState();
    }
  };
  // Each script byte holds four keys and how many ticks (1..16) they stay held.
  for (std::uint8_t step : script) {
    SetKeys(host, step);
    const int ticks = (step >> 4) + 1;
    for (int tick = 0; tick < ticks && host.CloseRequests == 0; ++tick) {
      const std::size_t messagesBefore = host.Messages.size();
      game.UpdateTick();
      checker.CheckState();
      if (host.Messages.size() != messagesBefore) {
        for (char code : game.Board)
          Check(code != CellBox);
      }
      host.Clock += 40;
    }
    host.Titles.clear();
  }
  return 0;
}

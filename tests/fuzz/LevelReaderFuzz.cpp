// Fuzz target: any bytes as a level text, read by the game's own reader. The board is guarded
// on both sides so that a write outside its 400 cells is seen even where ASan would not see it.
#include "game/LevelReader.h"
#include "tests/fuzz/MemoryStream.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr std::size_t GuardBytes = 64; // untouched bytes either side of the board
constexpr char GuardByte = 0x5a;

struct TGuardedBoard {
  char Before[GuardBytes];
  TBoard Board;
  char After[GuardBytes];
};

bool GuardsIntact(const TGuardedBoard& guarded) {
  for (std::size_t i = 0; i < GuardBytes; ++i)
    if (guarded.Before[i] != GuardByte || guarded.After[i] != GuardByte) return false;
  return true;
}

bool IsCellCode(char code) { return code != 0 && std::strchr("0@#$1 ", code) != nullptr; }

void Check(bool condition) {
  if (!condition) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TGuardedBoard guarded;
  std::memset(&guarded, GuardByte, sizeof guarded);
  guarded.Board.fill(0);
  TMemoryStream text(data, size);
  TPoint lastStart{-1, -1};
  bool loaded = false;
  int errorLine = -1;
  int errorColumn = -1;
  try {
    ReadLevel(text, guarded.Board, [&](TPoint cell) {
      Check(IsOnBoard(cell));
      lastStart = cell;
    });
    loaded = true;
  } catch (const TLevelError& error) {
    errorLine = error.Line;
    errorColumn = error.Column;
    Check(error.Line >= 0 && error.Line < BoardSize);
    Check(error.Column >= -1 && error.Column < BoardSize);
  }
  Check(GuardsIntact(guarded));
  // Cells are written in reading order: everything before the failure point holds a code, and
  // nothing at or after it was touched.
  for (int y = 0; y < BoardSize; ++y)
    for (int x = 0; x < BoardSize; ++x) {
      const bool read = loaded || y < errorLine || (y == errorLine && errorColumn >= 0 && x < errorColumn);
      const char code = guarded.Board[BoardIndex({x, y})];
      Check(read ? IsCellCode(code) : code == 0);
    }
  if (lastStart.X >= 0) Check(guarded.Board[BoardIndex(lastStart)] == CellFloor);
  return 0;
}

// The level text reader: lines are read one at a time and only as far as the board needs.
#include "game/LevelReader.h"

#include <string>

namespace {
constexpr char StartCellChar = '*';

// Yields the lines of a text one at a time, keeping at most maxKept characters of each.
class TLineSource {
public:
  explicit TLineSource(std::istream& text) : Text(*text.rdbuf()) {}

  // False when the text has no further line.
  bool NextLine(std::string& line, std::size_t maxKept) {
    line.clear();
    if (AtEnd()) return false;
    while (!AtEnd()) {
      const char c = static_cast<char>(Text.sbumpc());
      if (c == '\n') return true;
      if (c == '\r') {
        if (Text.sgetc() == '\n') Text.sbumpc();
        return true;
      }
      if (line.size() < maxKept) line.push_back(c);
    }
    return true;
  }

private:
  bool AtEnd() {
    if (Ended) return true;
    const auto c = Text.sgetc();
    Ended = c == std::char_traits<char>::eof() || c == 0;
    return Ended;
  }

  std::streambuf& Text;
  bool Ended = false;
};
} // namespace

char CellCodeOfLevelChar(char c) {
  switch (c) {
  case CellFloor:
  case CellTarget:
  case CellBox:
  case CellBoxOnTarget:
  case CellWall:
    return c;
  case StartCellChar:
    return CellFloor;
  default:
    return CellEmpty;
  }
}

void ReadLevel(std::istream& text, TBoard& board, const std::function<void(TPoint)>& placeVehicle) {
  if (!text.rdbuf()) throw TLevelError("List index out of bounds (0)", 0, -1);
  TLineSource lines(text);
  std::string line;
  for (int y = 0; y < BoardSize; ++y) {
    if (!lines.NextLine(line, BoardSize))
      throw TLevelError("List index out of bounds (" + std::to_string(y) + ")", y, -1);
    for (int x = 0; x < BoardSize; ++x) {
      if (x >= static_cast<int>(line.size())) throw TLevelError("Range check error", y, x);
      board[BoardIndex({x, y})] = CellCodeOfLevelChar(line[x]);
      if (line[x] == StartCellChar) placeVehicle({x, y});
    }
  }
}

// The importer: the first block of level lines, flooded from the player so that the spaces
// outside the walls become empty cells and those inside become floor.
#include "CommonFormatImport.h"

#include <algorithm>

// Turns the first level picture in a text into a centred board with one start cell. The line test
// decides where the picture begins and ends, its rows are measured and searched for the player,
// and a flood from the player then tells blank floor from blank outside. Faults are gathered as
// messages in the result, not thrown; a picture that is missing, too large or without exactly one
// player returns before a cell is written.
bool IsCommonFormatLevelLine(const std::string& line) {
  if (line.find('#') == std::string::npos) return false;
  return line.find_first_not_of("#@+$*.-_ \t") == std::string::npos;
}

namespace {
std::vector<std::string> FirstLevelBlock(std::istream& text) {
  std::vector<std::string> rows;
  for (std::string line; std::getline(text, line);) {
    // A carriage return is not among the cell characters, so a line from a CRLF text would fail
    // the test if it were kept.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (IsCommonFormatLevelLine(line))
      rows.push_back(line);
    else if (!rows.empty())
      break;
  }
  return rows;
}

std::string Where(int row, int column) {
  return "line " + std::to_string(row + 1) + " column " + std::to_string(column + 1) + " of the level";
}
} // namespace

TImportResult ImportCommonFormatText(std::istream& text) {
  TImportResult result;
  result.Level.Board.fill(CellEmpty);
  const std::vector<std::string> rows = FirstLevelBlock(text);
  if (rows.empty()) {
    result.Errors.push_back("no level lines found");
    return result;
  }
  int width = 0;
  for (const std::string& row : rows)
    width = std::max(width, static_cast<int>(row.size()));
  const int height = static_cast<int>(rows.size());
  if (width > BoardSize || height > BoardSize) {
    result.Errors.push_back("the level is " + std::to_string(width) + " by " + std::to_string(height) +
                            " cells, larger than the board of " + std::to_string(BoardSize));
    return result;
  }
  // Rows may differ in length; a cell past the end of a short row reads as a blank.
  const auto charAt = [&](int column, int row) {
    return column < static_cast<int>(rows[row].size()) ? rows[row][column] : ' ';
  };
  std::vector<TPoint> players;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      const char c = charAt(column, row);
      // "+" counts as a player too, so its error does not also bring "no player", and the scan
      // goes on to report later ones.
      if (c == '@' || c == '+') players.push_back({column, row});
      if (c == '+')
        result.Errors.push_back("the player stands on a goal at " + Where(row, column) +
                                ", which this game cannot express: its start cell is always floor");
    }
  if (players.size() != 1) {
    result.Errors.push_back(players.empty() ? "no player" : std::to_string(players.size()) + " players");
    return result;
  }
  // An odd remainder goes to the right and bottom: 7 columns on a board of 20 start at column 6,
  // leaving 6 free before and 7 after.
  const TPoint offset{(BoardSize - width) / 2, (BoardSize - height) / 2};
  // Floor is what the player can walk to, boxes and goals treated as walkable.
  std::vector<bool> inside(width * height, false);
  std::vector<TPoint> stack{players.front()};
  inside[players.front().Y * width + players.front().X] = true;
  while (!stack.empty()) {
    const TPoint cell = stack.back();
    stack.pop_back();
    for (int d = 0; d < DirectionCount; ++d) {
      const TPoint next = Neighbour(cell, d);
      if (next.X < 0 || next.Y < 0 || next.X >= width || next.Y >= height) continue;
      if (charAt(next.X, next.Y) == '#' || inside[next.Y * width + next.X]) continue;
      // Marked when pushed, not when popped, so that no cell enters the stack twice.
      inside[next.Y * width + next.X] = true;
      stack.push_back(next);
    }
  }
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      const bool in = inside[row * width + column];
      char code = CellEmpty;
      switch (charAt(column, row)) {
      case '#':
        code = CellWall;
        break;
      case '$':
        code = CellBox;
        break;
      case '.':
        code = CellTarget;
        break;
      case '*':
        code = CellBoxOnTarget;
        break;
      case '+':
        code = CellTarget;
        break;
      case '@':
        code = CellFloor;
        break;
      default:
        // Only blanks depend on the flood; walls, boxes and goals keep their code even where the
        // player cannot walk.
        code = in ? CellFloor : CellEmpty;
        break;
      }
      result.Level.Board[BoardIndex({column + offset.X, row + offset.Y})] = code;
    }
  result.Level.Starts.push_back({players.front().X + offset.X, players.front().Y + offset.Y});
  return result;
}

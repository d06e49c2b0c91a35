// The importer: the first block of level lines, flooded from the player so that the spaces
// outside the walls become empty cells and those inside become floor.
#include "leveldata/CommonFormatImport.h"

#include <algorithm>

bool IsCommonFormatLevelLine(const std::string& line) {
  if (line.find('#') == std::string::npos) return false;
  return line.find_first_not_of("#@+$*.-_ \t") == std::string::npos;
}

namespace {
// The first block of level lines: its first MaxKeptLevelRows lines and the extent of all of them.
struct TLevelBlock {
  std::vector<std::string> Rows;
  int Width = 0;     // characters of its longest line
  int Height = 0;    // its lines
  std::string Error; // the text could not be read to the block's end
};

enum class TLineRead { Line, End, TooLong, TooLarge };

// One line ended by LF, a CR before the LF dropped, of at most MaxImportBytes bytes read in all.
// Stops reading once the line is too long or the bytes are used up.
TLineRead ReadBoundedLine(std::streambuf& text, std::size_t& bytesRead, std::string& line) {
  constexpr int End = std::char_traits<char>::eof();
  line.clear();
  int c = text.sgetc();
  if (c == End) return TLineRead::End;
  for (; c != End; c = text.sgetc()) {
    if (bytesRead == MaxImportBytes) return TLineRead::TooLarge;
    ++bytesRead;
    text.sbumpc();
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
    // One byte over the cap is still room for the CR of a CR LF end.
    if (line.size() > MaxImportLineBytes + 1) return TLineRead::TooLong;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line.size() > MaxImportLineBytes ? TLineRead::TooLong : TLineRead::Line;
}

TLevelBlock FirstLevelBlock(std::istream& text) {
  TLevelBlock block;
  if (!text.rdbuf()) return block;
  std::string line;
  std::size_t bytesRead = 0;
  for (int number = 1;; ++number) {
    const TLineRead read = ReadBoundedLine(*text.rdbuf(), bytesRead, line);
    if (read == TLineRead::End) break;
    if (read == TLineRead::TooLong) {
      block.Error = "line " + std::to_string(number) + " is longer than " +
                    std::to_string(MaxImportLineBytes) + " characters";
      break;
    }
    if (read == TLineRead::TooLarge) {
      block.Error =
          "more than " + std::to_string(MaxImportBytes >> 20) + " MiB before the end of the first level";
      break;
    }
    if (IsCommonFormatLevelLine(line)) {
      line = ExpandTabs(line);
      ++block.Height;
      block.Width = std::max(block.Width, static_cast<int>(line.size()));
      if (block.Height <= MaxKeptLevelRows) block.Rows.push_back(line);
    } else if (block.Height > 0) {
      break;
    }
  }
  return block;
}

std::string Where(int row, int column) {
  return "line " + std::to_string(row + 1) + " column " + std::to_string(column + 1) + " of the level";
}
} // namespace

std::string ExpandTabs(const std::string& line) {
  std::string expanded;
  for (const char c : line) {
    if (c != '\t') {
      expanded.push_back(c);
      continue;
    }
    do
      expanded.push_back(' ');
    while (expanded.size() % TabColumns != 0);
  }
  return expanded;
}

std::string WhyNothingToPush(const TLevel& level) {
  const auto count = [&level](char code) { return std::count(level.Board.begin(), level.Board.end(), code); };
  if (count(CellBox) > 0) return "";
  return count(CellBoxOnTarget) == 0 ? "no box: nothing to push"
                                     : "every box is already on a target: nothing to push";
}

std::string WhyLevelTooLarge(int width, int height) {
  if (width <= BoardSize && height <= BoardSize) return "";
  return "the level is " + std::to_string(width) + " by " + std::to_string(height) +
         " cells, larger than the board of " + std::to_string(BoardSize);
}

TImportResult ImportCommonFormatText(std::istream& text) {
  TImportResult result;
  result.Level.Board.fill(CellEmpty);
  const TLevelBlock block = FirstLevelBlock(text);
  if (!block.Error.empty()) {
    result.Errors.push_back(block.Error);
    return result;
  }
  if (block.Height == 0) {
    result.Errors.push_back("no level lines found");
    return result;
  }
  const std::string tooLarge = WhyLevelTooLarge(block.Width, block.Height);
  if (!tooLarge.empty()) {
    result.Errors.push_back(tooLarge);
    return result;
  }
  const std::vector<std::string>& rows = block.Rows;
  const int width = block.Width;
  const int height = block.Height;
  const auto charAt = [&](int column, int row) {
    return column < static_cast<int>(rows[row].size()) ? rows[row][column] : ' ';
  };
  std::vector<TPoint> players;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      const char c = charAt(column, row);
      if (c == '@' || c == '+') players.push_back({column, row});
      if (c == '+')
        result.Errors.push_back("the player stands on a goal at " + Where(row, column) +
                                ", which this game cannot express: its start cell is always floor");
    }
  if (players.size() != 1) {
    result.Errors.push_back(players.empty() ? "no player" : std::to_string(players.size()) + " players");
    return result;
  }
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
        code = in ? CellFloor : CellEmpty;
        break;
      }
      result.Level.Board[BoardIndex({column + offset.X, row + offset.Y})] = code;
    }
  result.Level.Starts.push_back({players.front().X + offset.X, players.front().Y + offset.Y});
  return result;
}

// The static checks of a level: extent, counts, start cell (and the camera's view of it) and an
// open border.
#include "leveldata/LevelReport.h"

#include <algorithm>

namespace {
std::string CellText(TPoint cell) {
  return "(" + std::to_string(cell.X) + ", " + std::to_string(cell.Y) + ")";
}

bool IsEmptyCode(char code) { return code == CellEmpty || code == 0; }

bool IsOnBoardEdge(TPoint cell) {
  return cell.X == 0 || cell.Y == 0 || cell.X == BoardSize - 1 || cell.Y == BoardSize - 1;
}

void MeasureExtent(const TLevel& level, TLevelReport& report) {
  int minX = BoardSize, minY = BoardSize, maxX = -1, maxY = -1;
  for (int x = 0; x < BoardSize; ++x)
    for (int y = 0; y < BoardSize; ++y) {
      if (IsEmptyCode(level.Board[BoardIndex({x, y})])) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  if (maxX < 0) return;
  report.MinX = minX, report.MinY = minY;
  report.Width = maxX - minX + 1, report.Height = maxY - minY + 1;
}

void CountBoxesAndTargets(const TLevel& level, TLevelReport& report) {
  for (char code : level.Board) {
    report.Boxes += IsBoxCode(code);
    report.Targets += IsTargetCode(code);
  }
  // The game finishes a level once no box stands off a target, so fewer boxes than targets
  // is playable; more boxes than targets is left to the solver, which proves it unsolvable.
  if (report.Boxes < report.Targets) {
    std::string empty;
    for (int y = 0; y < BoardSize; ++y)
      for (int x = 0; x < BoardSize; ++x)
        if (level.Board[BoardIndex({x, y})] == CellTarget) empty += " " + CellText({x, y});
    const int left = report.Targets - report.Boxes;
    report.Warnings.push_back(std::to_string(report.Boxes) + " boxes but " + std::to_string(report.Targets) +
                              " targets: " + std::to_string(left) +
                              (left == 1 ? " target stays" : " targets stay") +
                              " empty at the end; empty at the start:" + empty);
  }
  if (report.Boxes == 0) report.Warnings.push_back("no boxes: the first step finishes the level");
}

void CheckStart(const TLevel& level, TLevelReport& report) {
  if (level.Starts.empty()) {
    report.Errors.push_back("no start cell \"*\"");
    return;
  }
  if (level.Starts.size() > 1)
    report.Warnings.push_back(std::to_string(level.Starts.size()) + " start cells; the game uses the last, " +
                              CellText(level.Starts.back()));
  // The vehicle starts facing down the file, so the chase camera comes down from the line above.
  const TPoint start = level.Starts.back();
  if (CellAt(level.Board, {start.X, start.Y - 1}) == CellWall)
    report.Warnings.push_back("a wall right behind the start " + CellText(start) +
                              " hides the vehicle from the chase camera");
}

void FindOpenBorder(const TLevel& level, TLevelReport& report) {
  const std::vector<bool> reached = PossiblyReachable(level);
  for (int y = 0; y < BoardSize; ++y)
    for (int x = 0; x < BoardSize; ++x)
      if (reached[BoardIndex({x, y})] && IsOnBoardEdge({x, y})) report.OpenBorder.push_back({x, y});
  if (report.OpenBorder.empty()) return;
  std::string cells;
  for (TPoint cell : report.OpenBorder)
    cells += (cells.empty() ? "" : " ") + CellText(cell);
  report.Errors.push_back("open border: the vehicle could reach board-edge cells " + cells);
}
} // namespace

TLevelReport InspectLevel(const TLevel& level) {
  TLevelReport report;
  MeasureExtent(level, report);
  CountBoxesAndTargets(level, report);
  CheckStart(level, report);
  FindOpenBorder(level, report);
  return report;
}

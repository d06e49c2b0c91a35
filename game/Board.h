// The 20 by 20 board of one-byte cell codes, the cell coordinate type and the directions of
// travel between cells. Cell (X, Y) is X the column and Y the line of the level file; it is
// stored at X*20 + Y.
#pragma once

#include <array>
#include <cstdint>

struct TPoint {
  std::int32_t X; // column of the level file, world X
  std::int32_t Y; // line of the level file, world Z
};

inline bool operator==(const TPoint& a, const TPoint& b) { return a.X == b.X && a.Y == b.Y; }

constexpr int BoardSize = 20; // cells along each side

// Cell codes as stored in the board. Byte 0 (no level loaded yet) counts as empty everywhere.
constexpr char CellFloor = '0';
constexpr char CellTarget = '@';
constexpr char CellBox = '#';
constexpr char CellBoxOnTarget = '$';
constexpr char CellWall = '1';
constexpr char CellEmpty = ' ';

using TBoard = std::array<char, BoardSize * BoardSize>;

inline bool IsOnBoard(TPoint cell) {
  return cell.X >= 0 && cell.X < BoardSize && cell.Y >= 0 && cell.Y < BoardSize;
}

inline int BoardIndex(TPoint cell) { return cell.X * BoardSize + cell.Y; }

// The code of a cell; a cell outside the board does not exist and reads as empty.
inline char CellAt(const TBoard& board, TPoint cell) {
  return IsOnBoard(cell) ? board[BoardIndex(cell)] : CellEmpty;
}

inline bool IsBoxCode(char code) { return code == CellBox || code == CellBoxOnTarget; }
inline bool IsTargetCode(char code) { return code == CellTarget || code == CellBoxOnTarget; }
// A cell the vehicle or a box can stand on once any box on it has moved away.
inline bool IsWalkableCode(char code) { return code == CellFloor || code == CellTarget || IsBoxCode(code); }

// Directions of travel, numbered as the vehicle's heading: heading 0 drives down the file (+Y),
// each Left key adds one (0 down, 1 right, 2 up, 3 left).
constexpr int DirectionCount = 4;
constexpr TPoint DirectionStep[DirectionCount] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

inline int OppositeDirection(int direction) { return (direction + 2) % DirectionCount; }
inline TPoint Neighbour(TPoint cell, int direction) {
  return {cell.X + DirectionStep[direction].X, cell.Y + DirectionStep[direction].Y};
}

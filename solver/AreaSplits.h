// How many free areas a board has with one more box on each of its free cells, all found in one
// pass: a box on a cell that joins parts of its area splits the area into those parts, a box on
// any other cell leaves the areas as they are. A search that tries one box on many cells then
// counts its areas without a flood a cell.
#pragma once

#include "solver/Arena.h"
#include "solver/PositionBoard.h"

#include <cstdint>
#include <vector>

class TAreaSplits {
public:
  explicit TAreaSplits(const TArena& arena);

  // Finds the areas of the board's free cells as its boxes stand.
  void Find(const TPositionBoard& board);
  // The free areas there are with a box put on the free cell.
  int AreasWithBoxOn(TCellId cell) const { return Areas - 1 + Parts[cell]; }
  // Whether a box on the free cell leaves the rest of its area whole, one area.
  bool LeavesAreaWhole(TCellId cell) const { return Parts[cell] == 1; }
  // The smallest cell of the free cell's area but the cell itself.
  TCellId SmallestBesides(TCellId cell) const {
    const std::size_t area = AreaOf[cell];
    return cell == Smallest[area] ? SecondSmallest[area] : Smallest[area];
  }

private:
  // A depth-first walk from an unvisited free cell over its area, without recursion.
  void Walk(const TPositionBoard& board, TCellId root);

  const TArena& Arena;
  int Areas = 0;                      // free areas of the board
  std::vector<int> Parts;             // by free cell: the parts its area falls into with a box on it
  std::vector<int> AreaOf;            // by free cell: its area's number, in the order of their smallest cells
  std::vector<TCellId> Smallest, SecondSmallest; // by area: its two smallest cells (NoCell for none)
  std::vector<std::uint32_t> Visited; // by cell: the walk's order from 1, 0 before it
  std::vector<std::uint32_t> Low;     // by cell: the earliest visited cell its subtree reaches back to
  struct TFrame {
    TCellId Cell;
    int Direction; // the next neighbour to look at
  };
  std::vector<TFrame> Stack;
  std::uint32_t Order = 0;
};

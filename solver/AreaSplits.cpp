// Cut cells by the low points of a depth-first walk: a child subtree that reaches back no earlier
// than its parent is cut off from the rest of the area when a box stands on the parent.
#include "solver/AreaSplits.h"

#include <algorithm>

TAreaSplits::TAreaSplits(const TArena& arena)
    : Arena(arena), Parts(arena.Size(), 0), AreaOf(arena.Size(), 0), Visited(arena.Size(), 0),
      Low(arena.Size(), 0) {
  Stack.reserve(arena.Size());
}

void TAreaSplits::Find(const TPositionBoard& board) {
  std::fill(Visited.begin(), Visited.end(), 0);
  Order = 0;
  Areas = 0;
  Smallest.clear();
  SecondSmallest.clear();
  for (TCellId cell = 0; cell < Arena.Size(); ++cell)
    if (!board.HasBox(cell) && Visited[cell] == 0) { // the smallest cell of an area not yet walked
      Smallest.push_back(cell);
      SecondSmallest.push_back(NoCell);
      Walk(board, cell);
      ++Areas;
    }
}

// Parts[cell] counts the subtrees cut off below the cell, and for any cell but the root the part
// above it too. A root alone in its area leaves no part: the area is gone with a box on it.
void TAreaSplits::Walk(const TPositionBoard& board, TCellId root) {
  Visited[root] = Low[root] = ++Order;
  Parts[root] = 0; // no part above it
  AreaOf[root] = Areas;
  Stack.push_back({root, 0});
  while (!Stack.empty()) {
    TFrame& frame = Stack.back();
    if (frame.Direction < DirectionCount) {
      const TCellId next = Arena.Next[frame.Cell][frame.Direction++];
      if (next == NoCell || board.HasBox(next)) continue;
      if (Visited[next] != 0) {
        Low[frame.Cell] = std::min(Low[frame.Cell], Visited[next]);
      } else {
        Visited[next] = Low[next] = ++Order;
        Parts[next] = 1; // the part above it
        AreaOf[next] = Areas;
        SecondSmallest[Areas] = std::min(SecondSmallest[Areas], next);
        Stack.push_back({next, 0});
      }
      continue;
    }
    const TCellId child = frame.Cell;
    Stack.pop_back();
    if (Stack.empty()) break;
    const TCellId parent = Stack.back().Cell;
    Low[parent] = std::min(Low[parent], Low[child]);
    if (Low[child] >= Visited[parent]) ++Parts[parent];
  }
}

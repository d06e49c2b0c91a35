// The board of one position: boxes placed and moved one at a time, the vehicle's flood.
#include "PositionBoard.h"

#include <algorithm>

TPositionBoard::TPositionBoard(const TArena& arena, std::size_t boxCount)
    : Arena(arena), BoxCount(boxCount), Occupied(arena.Size(), 0), Seen(arena.Size(), 0),
      Counted(arena.Size(), 0) {}

TCellId TPositionBoard::Flood(TCellId start) {
  ++Stamp;
  TCellId smallest = start;
  Stack.clear();
  Stack.push_back(start);
  Seen[start] = Stamp;
  while (!Stack.empty()) {
    const TCellId cell = Stack.back();
    Stack.pop_back();
    smallest = std::min(smallest, cell);
    for (TCellId next : Arena.Next[cell])
      if (next != NoCell && Seen[next] != Stamp && !Occupied[next]) {
        Seen[next] = Stamp;
        Stack.push_back(next);
      }
  }
  return smallest;
}

int TPositionBoard::UnreachedAreas() {
  ++AreaStamp;
  int areas = 0;
  for (TCellId cell = 0; cell < Arena.Size(); ++cell) {
    if (Occupied[cell] || Seen[cell] == Stamp || Counted[cell] == AreaStamp) continue;
    ++areas;
    Stack.assign(1, cell);
    Counted[cell] = AreaStamp;
    while (!Stack.empty()) {
      const TCellId here = Stack.back();
      Stack.pop_back();
      for (TCellId next : Arena.Next[here])
        if (next != NoCell && !Occupied[next] && Counted[next] != AreaStamp) {
          Counted[next] = AreaStamp;
          Stack.push_back(next);
        }
    }
  }
  return areas;
}

void TPositionBoard::PlaceBoxes(const TCellId* boxes, bool on) {
  for (std::size_t i = 0; i < BoxCount; ++i)
    Occupied[boxes[i]] = on;
}

bool TPositionBoard::AllOnTargets(const TCellId* boxes) const {
  for (std::size_t i = 0; i < BoxCount; ++i)
    if (!Arena.Target[boxes[i]]) return false;
  return true;
}

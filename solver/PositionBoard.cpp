// The board of one position: boxes placed and moved one at a time, the vehicle's flood.
#include "solver/PositionBoard.h"

#include <algorithm>

TPositionBoard::TPositionBoard(const TArena& arena, std::size_t boxCount)
    : Arena(arena), BoxCount(boxCount), Occupied(arena.Size(), 0), Seen(arena.Size(), 0),
      FloodStack(arena.Size()) {}

// Runs for every child position: a stack sized once for the whole arena, and raw arrays the
// compiler can keep in registers.
TCellId TPositionBoard::Flood(TCellId start) {
  const std::uint32_t stamp = ++Stamp;
  std::uint32_t* seen = Seen.data();
  const std::uint8_t* occupied = Occupied.data();
  const std::array<TCellId, DirectionCount>* neighbours = Arena.Next.data();
  TCellId* stack = FloodStack.data();
  std::size_t size = 0;
  TCellId smallest = start;
  stack[size++] = start;
  seen[start] = stamp;
  while (size > 0) {
    const TCellId cell = stack[--size];
    smallest = std::min(smallest, cell);
    for (TCellId next : neighbours[cell])
      if (next != NoCell && seen[next] != stamp && !occupied[next]) {
        seen[next] = stamp;
        stack[size++] = next;
      }
  }
  return smallest;
}

// Runs for every position expanded, and for every child when areas are counted: the flood's
// stack, free once the flood is done, and raw arrays.
int TPositionBoard::NumberUnreachedAreas(std::vector<int>& areaOf) {
  const std::size_t cells = Arena.Size();
  areaOf.assign(cells, -1);
  int* area = areaOf.data();
  const std::uint8_t* occupied = Occupied.data();
  TCellId* stack = FloodStack.data();
  int areas = 0;
  for (TCellId cell = 0; cell < cells; ++cell) {
    if (occupied[cell] || Reached(cell) || area[cell] >= 0) continue;
    std::size_t size = 0;
    stack[size++] = cell;
    area[cell] = areas;
    while (size > 0) {
      const TCellId here = stack[--size];
      for (TCellId next : Arena.Next[here])
        if (next != NoCell && !occupied[next] && area[next] < 0) {
          area[next] = areas;
          stack[size++] = next;
        }
    }
    ++areas;
  }
  return areas;
}

// The ring of eight is walked in order, the four neighbours at even places; the free cells
// must form one run that holds every free neighbour.
bool TPositionBoard::IsPassableAround(TCellId cell) const {
  constexpr int RingSize = 2 * DirectionCount;
  bool free[RingSize];
  for (int d = 0; d < DirectionCount; ++d) {
    const int next = (d + 1) % DirectionCount;
    const TCellId side = Arena.Next[cell][d], nextSide = Arena.Next[cell][next];
    const TCellId corner = side != NoCell       ? Arena.Next[side][next]
                           : nextSide != NoCell ? Arena.Next[nextSide][d]
                                                : NoCell;
    free[2 * d] = side != NoCell && !Occupied[side];
    free[2 * d + 1] = corner != NoCell && !Occupied[corner];
  }
  int runsWithNeighbours = 0;
  for (int start = 0; start < RingSize; ++start) {
    if (!free[start] || free[(start + RingSize - 1) % RingSize]) continue;
    bool holdsNeighbour = false;
    for (int i = start; free[i % RingSize] && i < start + RingSize; ++i)
      holdsNeighbour = holdsNeighbour || i % 2 == 0;
    runsWithNeighbours += holdsNeighbour;
  }
  return runsWithNeighbours <= 1;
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

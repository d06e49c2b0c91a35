// The assignment bound by the Hungarian method with potentials (boxes as rows, targets as
// columns), and its update when one box has moved.
#include "LowerBound.h"

#include <algorithm>

std::vector<int> PushDistancesTo(const TArena& arena, TCellId target) {
  std::vector<int> distance(arena.Size(), Unreachable);
  std::vector<TCellId> queue{target};
  distance[target] = 0;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const TCellId box = queue[i];
    for (int d = 0; d < DirectionCount; ++d) {
      const TCellId from = arena.Next[box][d]; // pulled here from box, the vehicle one further
      if (from == NoCell || arena.Next[from][d] == NoCell || distance[from] != Unreachable) continue;
      distance[from] = distance[box] + 1;
      queue.push_back(from);
    }
  }
  return distance;
}

TLowerBound::TLowerBound(const TArena& arena, std::size_t boxCount, bool matching) : Matching(matching) {
  for (TCellId id = 0; id < arena.Size(); ++id)
    if (arena.Target[id]) Distance.push_back(PushDistancesTo(arena, id));
  const std::size_t targets = Distance.size();
  U.resize(boxCount + 1), V.resize(targets + 1), Row.resize(targets + 1), Way.resize(targets + 1);
  MinSlack.resize(targets + 1), Used.resize(targets + 1);
}

int TLowerBound::Of(const TCellId* boxes, std::size_t boxCount) {
  return Matching ? CheapestAssignment(boxes, boxCount) : NearestTargets(boxes, boxCount);
}

int TLowerBound::OfParent(const TCellId* boxes, std::size_t boxCount) {
  const int bound = Of(boxes, boxCount);
  SavedU = U, SavedV = V, SavedRow = Row;
  return bound;
}

// With as many targets as boxes the parent's potentials stay valid for the other rows;
// otherwise a free target's potential might not be, and the bound is worked out afresh.
int TLowerBound::OfChild(const TCellId* boxes, std::size_t boxCount, std::size_t moved) {
  if (!Matching || Distance.size() != boxCount) return Of(boxes, boxCount);
  U = SavedU, V = SavedV, Row = SavedRow;
  for (std::size_t& row : Row)
    if (row == moved + 1) row = 0;
  AddRow(boxes, moved + 1);
  return Cost(boxes);
}

int TLowerBound::NearestTargets(const TCellId* boxes, std::size_t boxCount) const {
  int sum = 0;
  for (std::size_t b = 0; b < boxCount; ++b) {
    int nearest = Unreachable;
    for (const std::vector<int>& toTarget : Distance)
      nearest = std::min(nearest, toTarget[boxes[b]]);
    sum += nearest;
  }
  return sum;
}

int TLowerBound::CheapestAssignment(const TCellId* boxes, std::size_t boxCount) {
  std::fill(U.begin(), U.end(), 0);
  std::fill(V.begin(), V.end(), 0);
  std::fill(Row.begin(), Row.end(), 0);
  for (std::size_t box = 1; box <= boxCount; ++box)
    AddRow(boxes, box);
  return Cost(boxes);
}

// One phase: assigns the box of this row along a cheapest augmenting path.
void TLowerBound::AddRow(const TCellId* boxes, std::size_t box) {
  const std::size_t targets = Distance.size();
  Row[0] = box;
  std::size_t column = 0;
  std::fill(MinSlack.begin(), MinSlack.end(), Infinite);
  std::fill(Used.begin(), Used.end(), false);
  do {
    Used[column] = true;
    const std::size_t row = Row[column];
    long long delta = Infinite;
    std::size_t nextColumn = 0;
    for (std::size_t j = 1; j <= targets; ++j) {
      if (Used[j]) continue;
      const long long slack = Distance[j - 1][boxes[row - 1]] - U[row] - V[j];
      if (slack < MinSlack[j]) MinSlack[j] = slack, Way[j] = column;
      if (MinSlack[j] < delta) delta = MinSlack[j], nextColumn = j;
    }
    for (std::size_t j = 0; j <= targets; ++j)
      if (Used[j])
        U[Row[j]] += delta, V[j] -= delta;
      else
        MinSlack[j] -= delta;
    column = nextColumn;
  } while (Row[column] != 0);
  do {
    const std::size_t previous = Way[column];
    Row[column] = Row[previous];
    column = previous;
  } while (column != 0);
}

int TLowerBound::Cost(const TCellId* boxes) const {
  long long cost = 0;
  for (std::size_t j = 1; j < Row.size(); ++j)
    if (Row[j] != 0) cost += Distance[j - 1][boxes[Row[j] - 1]];
  return static_cast<int>(std::min<long long>(cost, Unreachable));
}

int TLowerBound::OfPushedChild(TCellId* boxes, std::size_t boxCount, std::size_t moved, TCellId to) {
  const TCellId from = boxes[moved];
  boxes[moved] = to;
  const int bound = OfChild(boxes, boxCount, moved);
  boxes[moved] = from;
  return bound;
}

// The assignment bound by the Hungarian method with potentials (boxes as rows, targets as
// columns), and its update when one box has moved.
#include "solver/LowerBound.h"

#include <algorithm>

namespace {
constexpr std::size_t KeptEntryBytes = 96; // the table's pointer and map node, about

std::size_t TableBytesOf(const TArena& arena, std::size_t frozenCount) {
  return TDistanceTable::MostBytes(arena) + frozenCount * sizeof(TCellId) + KeptEntryBytes;
}
} // namespace

TLowerBound::TLowerBound(const TArena& arena, std::size_t boxCount, bool matching)
    : Matching(matching), Arena(arena) {
  TargetCount = static_cast<std::size_t>(arena.TargetCount);
  Tables.push_back(std::make_unique<TDistanceTable>(arena, std::vector<TCellId>{}));
  TableOfFrozen.emplace(std::vector<TCellId>{}, NoneFrozen);
  TableBytes = TableBytesOf(arena, 0);
  const std::size_t targets = TargetCount;
  U.resize(boxCount + 1), V.resize(targets + 1), Row.resize(targets + 1), Way.resize(targets + 1);
  PathCost.resize(targets + 1), Used.resize(targets + 1);
}

std::uint32_t TLowerBound::TableFor(const std::vector<TCellId>& frozen, std::size_t& newBytesLeft) {
  const auto found = TableOfFrozen.find(frozen);
  if (found != TableOfFrozen.end()) return found->second;
  const std::size_t bytes = TableBytesOf(Arena, frozen.size());
  if (bytes > newBytesLeft) return NoTable;
  newBytesLeft -= bytes;
  TableBytes += bytes;
  Tables.push_back(std::make_unique<TDistanceTable>(Arena, frozen));
  const auto id = static_cast<std::uint32_t>(Tables.size() - 1);
  TableOfFrozen.emplace(frozen, id);
  return id;
}

int TLowerBound::Of(const TCellId* boxes, std::size_t boxCount, std::uint32_t table) {
  Table = Tables[table].get();
  return ByTableInUse(boxes, boxCount);
}

int TLowerBound::ByTableInUse(const TCellId* boxes, std::size_t boxCount) {
  return Matching ? CheapestAssignment(boxes, boxCount) : NearestTargets(boxes, boxCount);
}

int TLowerBound::OfParent(const TCellId* boxes, std::size_t boxCount, std::uint32_t table) {
  ParentBound = Of(boxes, boxCount, table);
  ParentTable = table;
  SavedU = U, SavedV = V, SavedRow = Row;
  SavedColumn.assign(boxCount, 0);
  for (std::size_t j = 1; j < Row.size(); ++j)
    if (Row[j] != 0) SavedColumn[Row[j] - 1] = j;
  return ParentBound;
}

// With as many targets as boxes the parent's potentials stay valid for the other rows;
// otherwise a free target's potential might not be, and the bound is worked out afresh.
int TLowerBound::OfChild(const TCellId* boxes, std::size_t boxCount, std::size_t moved) {
  if (!Matching || TargetCount != boxCount) return ByTableInUse(boxes, boxCount);
  U = SavedU, V = SavedV, Row = SavedRow;
  for (std::size_t& row : Row)
    if (row == moved + 1) row = 0;
  AddRow(boxes, moved + 1);
  return Cost(boxes);
}

int TLowerBound::NearestTargets(const TCellId* boxes, std::size_t boxCount) const {
  int sum = 0;
  for (std::size_t b = 0; b < boxCount; ++b) {
    const int* costs = CostsFrom(boxes[b]);
    sum += TargetCount == 0 ? Unreachable : *std::min_element(costs, costs + TargetCount);
  }
  return sum;
}

// Each box's potential starts at its cheapest cost, and a box with one of its cheapest targets
// still free takes it at once: feasible potentials with tight pairs, which the method accepts as a
// start, so that only the boxes left over need an augmenting path.
int TLowerBound::CheapestAssignment(const TCellId* boxes, std::size_t boxCount) {
  if (boxCount > TargetCount) return Unreachable; // no target of its own for every box
  std::fill(V.begin(), V.end(), 0);
  std::fill(Row.begin(), Row.end(), 0);
  Waiting.clear();
  for (std::size_t box = 1; box <= boxCount; ++box) {
    const TCellId cell = boxes[box - 1];
    const std::uint16_t *first = Table->CheapestBegin(cell), *last = Table->CheapestEnd(cell);
    U[box] = CostsFrom(cell)[*first];
    const auto free =
        std::find_if(first, last, [this](std::uint16_t target) { return Row[target + 1] == 0; });
    if (free != last)
      Row[*free + 1] = box;
    else
      Waiting.push_back(box);
  }
  for (std::size_t box : Waiting)
    AddRow(boxes, box);
  return Cost(boxes);
}

// One phase: assigns the box of this row along a cheapest augmenting path, found as shortest
// paths over reduced costs from the box's row, target by target (Dijkstra's order); the
// potentials then move once by how much shorter each reached target's path is than the one
// found. Runs for every child position, so it works on raw arrays the compiler can keep in
// registers.
void TLowerBound::AddRow(const TCellId* boxes, std::size_t box) {
  const std::size_t targets = TargetCount;
  long long* u = U.data();
  long long* v = V.data();
  long long* pathCost = PathCost.data();
  std::size_t* row = Row.data();
  std::size_t* way = Way.data();
  std::uint8_t* used = Used.data();
  row[0] = box;
  std::size_t column = 0;
  long long reached = 0; // the path cost of the target column being left
  std::fill(pathCost, pathCost + targets + 1, Infinite);
  std::fill(used, used + targets + 1, 0);
  do {
    used[column] = 1;
    const std::size_t r = row[column];
    const int* costs = CostsFrom(boxes[r - 1]);
    const long long base = reached - u[r];
    long long shortest = Infinite;
    std::size_t nextColumn = 0;
    for (std::size_t j = 1; j <= targets; ++j) {
      if (used[j]) continue;
      const long long cost = base + costs[j - 1] - v[j];
      if (cost < pathCost[j]) pathCost[j] = cost, way[j] = column;
      // Among equal path costs a free target ends the path at once.
      if (pathCost[j] < shortest || (pathCost[j] == shortest && row[j] == 0))
        shortest = pathCost[j], nextColumn = j;
    }
    reached = shortest;
    column = nextColumn;
  } while (row[column] != 0);
  u[box] += reached;
  for (std::size_t j = 1; j <= targets; ++j)
    if (used[j]) {
      const long long shift = reached - pathCost[j];
      u[row[j]] += shift, v[j] -= shift;
    }
  do {
    const std::size_t previous = way[column];
    row[column] = row[previous];
    column = previous;
  } while (column != 0);
}

int TLowerBound::Cost(const TCellId* boxes) const {
  long long cost = 0;
  for (std::size_t j = 1; j < Row.size(); ++j)
    if (Row[j] != 0) cost += CostsFrom(boxes[Row[j] - 1])[j - 1];
  return static_cast<int>(std::min<long long>(cost, Unreachable));
}

int TLowerBound::OfPushedChild(TCellId* boxes, std::size_t boxCount, std::size_t moved, TCellId to,
                               std::uint32_t childTable, int pushes) {
  const TCellId from = boxes[moved];
  if (childTable != ParentTable) {
    boxes[moved] = to;
    const int bound = Of(boxes, boxCount, childTable);
    boxes[moved] = from;
    Table = Tables[ParentTable].get();
    return bound;
  }
  if (Matching && ParentBound < Unreachable && pushes == 1) {
    const std::size_t column = SavedColumn[moved];
    if (CostsFrom(to)[column - 1] < CostsFrom(from)[column - 1]) return ParentBound - 1;
  }
  boxes[moved] = to;
  const int bound = OfChild(boxes, boxCount, moved);
  boxes[moved] = from;
  return bound;
}

// Best-first search for any solution over one store of positions with two queues taken in
// turn: a greedy one, smallest lower bound on the pushes left first, and a weighted one, that
// bound counted several times plus the pushes made so far, which keeps solutions shorter and
// finds some the greedy queue misses. The bound is the cheapest assignment of boxes to distinct
// targets by lone-box push distances; a position without such an assignment is a deadlock.
// Every pruning is sound, so a search that runs dry proves the level unsolvable.
#include "PushSearches.h"

#include "CorralPruning.h"

#include <algorithm>
#include <queue>

namespace {
constexpr int Unreachable = 1 << 20;        // push distance to a target a box can never reach
constexpr std::size_t TimeCheckEvery = 256; // expansions between looks at the clock
constexpr std::size_t HeapEntryBytes = 8;   // one open position in a queue, bytes
constexpr std::size_t PerPositionBytes = 3; // its pushes so far and whether it was expanded, bytes
constexpr int BoundWeight = 4;              // the weighted queue's factor on the lower bound

// Pushes a lone box needs from each cell to one target: walls are the only obstacles and the
// vehicle may stand anywhere, so it is a lower bound, and Unreachable is a proof.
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

// Lower bounds on the pushes left: for each target the push distances from every cell.
class TLowerBound {
public:
  TLowerBound(const TArena& arena, std::size_t boxCount, bool matching) : Matching(matching) {
    for (TCellId id = 0; id < arena.Size(); ++id)
      if (arena.Target[id]) Distance.push_back(PushDistancesTo(arena, id));
    const std::size_t targets = Distance.size();
    U.resize(boxCount + 1), V.resize(targets + 1), Row.resize(targets + 1), Way.resize(targets + 1);
    MinSlack.resize(targets + 1), Used.resize(targets + 1);
  }

  // Unreachable or more when no assignment of the boxes to distinct targets exists.
  int Of(const TCellId* boxes, std::size_t boxCount) {
    return Matching ? CheapestAssignment(boxes, boxCount) : NearestTargets(boxes, boxCount);
  }

  // The bound of a position about to be expanded, kept so that each of its children, which
  // moves one box, costs one more row of the method instead of all of them.
  int OfParent(const TCellId* boxes, std::size_t boxCount) {
    const int bound = Of(boxes, boxCount);
    SavedU = U, SavedV = V, SavedRow = Row;
    return bound;
  }

  // The parent's boxes with boxes[moved] pushed on. With as many targets as boxes the
  // parent's potentials stay valid for the other rows; otherwise a free target's potential
  // might not be, and the bound is worked out afresh.
  int OfChild(const TCellId* boxes, std::size_t boxCount, std::size_t moved) {
    if (!Matching || Distance.size() != boxCount) return Of(boxes, boxCount);
    U = SavedU, V = SavedV, Row = SavedRow;
    for (std::size_t& row : Row)
      if (row == moved + 1) row = 0;
    AddRow(boxes, moved + 1);
    return Cost(boxes);
  }

private:
  int NearestTargets(const TCellId* boxes, std::size_t boxCount) const {
    int sum = 0;
    for (std::size_t b = 0; b < boxCount; ++b) {
      int nearest = Unreachable;
      for (const std::vector<int>& toTarget : Distance)
        nearest = std::min(nearest, toTarget[boxes[b]]);
      sum += nearest;
    }
    return sum;
  }

  // The Hungarian method with potentials, boxes as rows and targets as columns (1-based).
  int CheapestAssignment(const TCellId* boxes, std::size_t boxCount) {
    std::fill(U.begin(), U.end(), 0);
    std::fill(V.begin(), V.end(), 0);
    std::fill(Row.begin(), Row.end(), 0);
    for (std::size_t box = 1; box <= boxCount; ++box)
      AddRow(boxes, box);
    return Cost(boxes);
  }

  // One phase: assigns the box of this row along a cheapest augmenting path.
  void AddRow(const TCellId* boxes, std::size_t box) {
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

  int Cost(const TCellId* boxes) const {
    long long cost = 0;
    for (std::size_t j = 1; j < Row.size(); ++j)
      if (Row[j] != 0) cost += Distance[j - 1][boxes[Row[j] - 1]];
    return static_cast<int>(std::min<long long>(cost, Unreachable));
  }

  static constexpr long long Infinite = 1ll << 60;
  bool Matching;
  std::vector<std::vector<int>> Distance; // [target][cell]
  std::vector<long long> U, V, MinSlack, SavedU, SavedV;
  std::vector<std::size_t> Row, Way, SavedRow; // Row[target column]: the box row assigned to it
  std::vector<bool> Used;
};

// Open positions, smallest priority first and the newest first among equals.
class TOpenQueue {
public:
  void Push(std::uint32_t priority, std::uint32_t id) {
    Heap.push((static_cast<std::uint64_t>(priority) << 32) | (0xFFFFFFFFu - id));
  }
  std::uint32_t Top() const { return 0xFFFFFFFFu - static_cast<std::uint32_t>(Heap.top()); }
  std::uint32_t Pop() {
    const std::uint32_t id = Top();
    Heap.pop();
    return id;
  }
  bool Empty() const { return Heap.empty(); }
  std::size_t Size() const { return Heap.size(); }

private:
  std::priority_queue<std::uint64_t, std::vector<std::uint64_t>, std::greater<std::uint64_t>> Heap;
};
} // namespace

// Everything the search keeps between runs.
struct TAnySolutionSearch::TState {
  TState(const TArena& arena, const std::vector<TCellId>& start, const TPruning& pruning)
      : Arena(arena), Width(start.size()), BoxCount(start.size() - 1), Pruning(pruning), Store(Width),
        LowerBound(arena, BoxCount, pruning.Matching), Board(arena, BoxCount), Key(Width), Child(Width),
        CanStand(arena.Size()), Corrals(arena) {
    const int bound = LowerBound.Of(start.data(), BoxCount);
    Store.Insert(start.data(), 0);
    if (bound < Unreachable) {
      Open(bound, 0);
      return;
    }
    Answer.Status = TSolveStatus::Unsolvable;
    Answer.Reason = "the boxes cannot each reach a target of their own";
  }

  void Open(int bound, std::uint32_t id) {
    Queues[0].Push(bound, id);
    Queues[1].Push(bound * BoundWeight + PushesMade[id], id);
  }

  // Held now, and at most after one more expansion (every vector may double once).
  std::size_t BytesAfterExpansion() const {
    const std::size_t more = BoxCount * DirectionCount;
    const std::size_t queued = Queues[0].Size() + Queues[1].Size() + 2 * more;
    const std::size_t positions = Store.Size() + more;
    return Store.BytesWith(more) + 2 * (queued * HeapEntryBytes + positions * PerPositionBytes);
  }

  // The next position to expand, or false when none is left.
  bool Next(std::uint32_t& id) {
    TOpenQueue& queue = Queues[Expanded % 2];
    while (!queue.Empty() && ExpandedAlready[queue.Top()])
      queue.Pop();
    if (queue.Empty()) return false;
    id = queue.Pop();
    ExpandedAlready[id] = true;
    ++Expanded;
    return true;
  }

  // Stores every child of the position; true when one of them is solved (the last stored).
  bool Expand(std::uint32_t current) {
    std::copy(Store.Key(current), Store.Key(current) + Width, Key.begin());
    const bool restricted =
        LayOutPosition(Board, Corrals, Pruning.Corrals, Key.data(), BoxCount, CanStand, Moveable);
    LowerBound.OfParent(Key.data(), BoxCount);
    bool solved = false;
    for (std::size_t b = 0; b < BoxCount && !solved; ++b)
      for (int d = 0; d < DirectionCount && !solved && (!restricted || Moveable[b]); ++d)
        solved = Push(current, b, d);
    Board.PlaceBoxes(Key.data(), false);
    return solved;
  }

  bool Push(std::uint32_t current, std::size_t b, int d) {
    const TCellId box = Key[b];
    const TCellId behind = Arena.Next[box][OppositeDirection(d)];
    const TCellId ahead = Arena.Next[box][d];
    if (behind == NoCell || ahead == NoCell || !CanStand[behind]) return false;
    if (Board.HasBox(ahead) || !Arena.Live[ahead]) return false;
    std::copy(Key.begin(), Key.begin() + BoxCount, Child.begin());
    Child[b] = ahead;
    std::sort(Child.begin(), Child.begin() + BoxCount);
    Board.MoveBox(box, ahead);
    const bool dead = Pruning.FrozenBoxes ? Board.IsFreezeDeadlockAt(ahead) : Board.IsFrozenSquareAt(ahead);
    if (!dead) Child[BoxCount] = Board.Flood(box);
    Board.MoveBox(ahead, box);
    if (dead || !Store.Insert(Child.data(), current)) return false;
    if (Board.AllOnTargets(Child.data())) return true;
    PushesMade.push_back(static_cast<std::uint16_t>(std::min(PushesMade[current] + 1, 0xFFFF)));
    ExpandedAlready.push_back(false);
    Key[b] = ahead; // the parent's boxes in the parent's order, one pushed on
    const int bound = LowerBound.OfChild(Key.data(), BoxCount, b);
    Key[b] = box;
    if (bound < Unreachable) Open(bound, static_cast<std::uint32_t>(Store.Size() - 1));
    return false;
  }

  const TArena& Arena;
  std::size_t Width, BoxCount;
  TPruning Pruning;
  TPositionStore Store;
  TLowerBound LowerBound;
  TPositionBoard Board;
  TOpenQueue Queues[2];                     // greedy, weighted
  std::vector<std::uint16_t> PushesMade{0}; // by position
  std::vector<bool> ExpandedAlready{false}; // by position
  std::size_t Expanded = 0;
  std::vector<TCellId> Key, Child;
  std::vector<bool> CanStand;
  TCorralPruning Corrals;
  std::vector<bool> Moveable; // by box index: may be pushed in the position being expanded
  TSolveResult Answer;        // set once the search has ended
};

TAnySolutionSearch::TAnySolutionSearch(const TArena& arena, const std::vector<TCellId>& start,
                                       const TPruning& pruning)
    : State(std::make_unique<TState>(arena, start, pruning)) {}

TAnySolutionSearch::~TAnySolutionSearch() = default;

std::size_t TAnySolutionSearch::Bytes() const { return State->BytesAfterExpansion(); }

TSolveResult TAnySolutionSearch::Run(double maxSeconds, std::size_t maxMemoryBytes) {
  const auto started = std::chrono::steady_clock::now();
  TState& state = *State;
  const auto finish = [&](TSolveStatus status, std::string reason) {
    TSolveResult result = state.Answer;
    result.Status = status;
    result.Reason = std::move(reason);
    result.Positions = state.Store.Size();
    result.Seconds = SecondsSince(started);
    if (status != TSolveStatus::Unknown) state.Answer = result;
    return result;
  };
  if (state.Answer.Status != TSolveStatus::Unknown) return finish(state.Answer.Status, state.Answer.Reason);
  for (std::size_t expanded = 0;; ++expanded) {
    if (expanded % TimeCheckEvery == 0 && SecondsSince(started) > maxSeconds)
      return finish(TSolveStatus::Unknown, "time limit reached");
    if (state.BytesAfterExpansion() > maxMemoryBytes)
      return finish(TSolveStatus::Unknown, "memory limit reached");
    std::uint32_t current = 0;
    if (!state.Next(current)) break;
    if (state.Expand(current)) {
      state.Answer.Pushes = PushesAlong(state.Arena, state.Store,
                                        static_cast<std::uint32_t>(state.Store.Size() - 1), state.BoxCount);
      return finish(TSolveStatus::Solved, "");
    }
  }
  return finish(TSolveStatus::Unsolvable, "every position reachable by pushes was searched");
}

TSolveResult SearchAnySolution(const TArena& arena, const std::vector<TCellId>& start,
                               const TSolveLimits& limits) {
  TAnySolutionSearch search(arena, start, limits.Pruning);
  return search.Run(limits.MaxSeconds, limits.MaxMemoryBytes);
}

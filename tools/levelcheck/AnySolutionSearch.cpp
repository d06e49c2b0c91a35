// Best-first search for any solution: of the positions stored and not yet expanded, the one
// with the smallest lower bound on the pushes left goes next, the newest first among equals.
// The bound is the cheapest assignment of boxes to distinct targets by lone-box push distances;
// a position without such an assignment is a deadlock. Every pruning is sound, so a search
// that runs dry proves the level unsolvable.
#include "PushSearches.h"

#include <algorithm>
#include <queue>

namespace {
constexpr int Unreachable = 1 << 20;        // push distance to a target a box can never reach
constexpr std::size_t TimeCheckEvery = 256; // expansions between looks at the clock
constexpr std::size_t HeapEntryBytes = 8;   // one open position in the queue, bytes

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
    const std::size_t targets = Distance.size();
    std::fill(U.begin(), U.end(), 0);
    std::fill(V.begin(), V.end(), 0);
    std::fill(Row.begin(), Row.end(), 0);
    for (std::size_t box = 1; box <= boxCount; ++box) {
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
    long long cost = 0;
    for (std::size_t j = 1; j <= targets; ++j)
      if (Row[j] != 0) cost += Distance[j - 1][boxes[Row[j] - 1]];
    return static_cast<int>(std::min<long long>(cost, Unreachable));
  }

  static constexpr long long Infinite = 1ll << 60;
  bool Matching;
  std::vector<std::vector<int>> Distance; // [target][cell]
  std::vector<long long> U, V, MinSlack;
  std::vector<std::size_t> Row, Way; // Row[target column]: the box row assigned to it
  std::vector<bool> Used;
};

// Open positions, smallest bound first and the newest first among equals.
std::uint64_t OpenEntry(int bound, std::uint32_t id) {
  return (static_cast<std::uint64_t>(bound) << 32) | (0xFFFFFFFFu - id);
}
std::uint32_t IdOfEntry(std::uint64_t entry) { return 0xFFFFFFFFu - static_cast<std::uint32_t>(entry); }
} // namespace

TSolveResult SearchAnySolution(const TArena& arena, const std::vector<TCellId>& start,
                               const TSolveLimits& limits) {
  const auto started = std::chrono::steady_clock::now();
  TSolveResult result;
  const std::size_t width = start.size();
  const std::size_t boxCount = width - 1;
  TPositionStore store(width);
  const auto finish = [&](TSolveStatus status, std::string reason) {
    result.Status = status;
    result.Reason = std::move(reason);
    result.Positions = store.Size();
    result.Seconds = SecondsSince(started);
    return result;
  };
  TLowerBound lowerBound(arena, boxCount, limits.Pruning.Matching);
  const int startBound = lowerBound.Of(start.data(), boxCount);
  if (startBound >= Unreachable)
    return finish(TSolveStatus::Unsolvable, "the boxes cannot each reach a target of their own");
  TPositionBoard board(arena, boxCount);
  store.Insert(start.data(), 0);
  std::priority_queue<std::uint64_t, std::vector<std::uint64_t>, std::greater<std::uint64_t>> open;
  open.push(OpenEntry(startBound, 0));
  std::vector<TCellId> key(width), child(width);
  std::vector<bool> canStand(arena.Size());
  for (std::size_t expanded = 0; !open.empty(); ++expanded) {
    if (expanded % TimeCheckEvery == 0 && SecondsSince(started) > limits.MaxSeconds)
      return finish(TSolveStatus::Unknown, "time limit reached");
    const std::uint32_t current = IdOfEntry(open.top());
    open.pop();
    std::copy(store.Key(current), store.Key(current) + width, key.begin());
    board.PlaceBoxes(key.data(), true);
    board.Flood(key[boxCount]);
    for (TCellId id = 0; id < arena.Size(); ++id)
      canStand[id] = board.Reached(id);
    for (std::size_t b = 0; b < boxCount; ++b)
      for (int d = 0; d < DirectionCount; ++d) {
        const TCellId box = key[b];
        const TCellId behind = arena.Next[box][OppositeDirection(d)];
        const TCellId ahead = arena.Next[box][d];
        if (behind == NoCell || ahead == NoCell || !canStand[behind]) continue;
        if (board.HasBox(ahead) || !arena.Live[ahead]) continue;
        std::copy(key.begin(), key.begin() + boxCount, child.begin());
        child[b] = ahead;
        std::sort(child.begin(), child.begin() + boxCount);
        board.MoveBox(box, ahead);
        const bool dead = limits.Pruning.FrozenBoxes ? board.IsFreezeDeadlockAt(ahead) : board.IsFrozenSquareAt(ahead);
        if (!dead) child[boxCount] = board.Flood(box);
        board.MoveBox(ahead, box);
        if (dead) continue;
        const std::size_t openBytes = (open.size() + 1) * HeapEntryBytes * 2; // the queue may double
        if (store.BytesAfterGrowth() + openBytes > limits.MaxMemoryBytes)
          return finish(TSolveStatus::Unknown, "memory limit reached");
        if (!store.Insert(child.data(), current)) continue;
        if (board.AllOnTargets(child.data())) {
          result.Pushes = PushesAlong(arena, store, static_cast<std::uint32_t>(store.Size() - 1), boxCount);
          return finish(TSolveStatus::Solved, "");
        }
        const int bound = lowerBound.Of(child.data(), boxCount);
        if (bound < Unreachable) open.push(OpenEntry(bound, static_cast<std::uint32_t>(store.Size() - 1)));
      }
    board.PlaceBoxes(key.data(), false);
  }
  return finish(TSolveStatus::Unsolvable, "every position reachable by pushes was searched");
}

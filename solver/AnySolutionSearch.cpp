// Best-first search for any solution over one store of positions with several queues taken in
// turn, each ordering the open positions its own way by the lower bound on the pushes left:
// alone (greedy), counted several times plus the pushes made so far (shorter solutions, and some
// the greedy queue misses), and plus a charge for each free area the vehicle cannot reach (a
// level whose boxes wall off areas must be undone box by box, so open layouts are tried first).
// The weighted queue can also run alone: on a long level that must be taken apart in one order,
// the turns of the other queues keep pulling it off its way.
// Or the open positions are sorted into cells by features of the position, the cells taken in
// turn (see FeatureQueue.h): by far the strongest order on large levels, though slower than the
// mixed queues on many small ones. The same cells can hold positions a box move apart instead of a
// push (BoxMoves.h).
// A position without an assignment of boxes to distinct targets is a deadlock. Every pruning but
// the goal macros is sound, so a search that runs dry without them proves the level unsolvable.
#include "solver/AnySolutionSearch.h"

#include "solver/BoundTables.h"
#include "solver/FeatureQueue.h"
#include "solver/LowerBound.h"
#include "solver/PackingOrder.h"
#include "solver/PositionStore.h"
#include "solver/PushGenerator.h"
#include "solver/SearchBudget.h"
#include "solver/SolutionPath.h"

#include <algorithm>
#include <chrono>
#include <functional>

static_assert(TFeatureQueue::IdBits >= TPositionStore::IdBits, "the queue holds every id the store gives");

namespace {
constexpr std::size_t ExpansionsPerLook = 256;   // expansions between looks at the clock
constexpr std::size_t MoveExpansionsPerLook = 4; // the same for box moves: one expansion searches each
                                                 // box's every place, as many floods as a push search's
                                                 // hundreds of expansions
constexpr int BoundWeight = 4;                   // the weighted queue's factor on the lower bound
constexpr int LoneBoundWeight = 3;               // the same when it runs alone
constexpr int AreaCharge = 2;                    // pushes charged for an unreached area
constexpr int HighAreaCharge = 5;                // the same in the queue that shuns such areas most
const char* const GoalMacrosRanDry = "every position the goal macros leave was searched";

enum TQueueOrder { Greedy, FewAreas, Weighted, FewestAreas, QueueCount };
// Measured on a public collection: in these turns the area queues let the search solve two more
// of its hardest levels; other orders of the same queues solved one of the two.
constexpr TQueueOrder Turns[] = {Greedy, FewAreas, Weighted, FewestAreas};

// Open positions, smallest priority first and the newest first among equals, in a heap whose
// array the memory tally can see.
class TOpenQueue {
public:
  void Push(std::uint32_t priority, std::uint32_t id) {
    Heap.push_back((static_cast<std::uint64_t>(priority) << 32) | (0xFFFFFFFFu - id));
    std::push_heap(Heap.begin(), Heap.end(), std::greater<std::uint64_t>());
  }
  std::uint32_t Top() const { return 0xFFFFFFFFu - static_cast<std::uint32_t>(Heap.front()); }
  std::uint32_t Pop() {
    const std::uint32_t id = Top();
    std::pop_heap(Heap.begin(), Heap.end(), std::greater<std::uint64_t>());
    Heap.pop_back();
    return id;
  }
  bool Empty() const { return Heap.empty(); }
  void Tally(TMemoryTally& tally, std::size_t more) const { tally.Add(Heap, more); }

private:
  std::vector<std::uint64_t> Heap;
};

// Everything one search holds, with the bytes it may reach during an expansion.
struct TAnyState {
  TAnyState(const TArena& arena, const std::vector<TCellId>& start, const TPruning& pruning,
            TAnySearchOrder order, const TBoxMoveRanking& ranking)
      : Arena(arena), Width(start.size()), BoxCount(Width - 1), Mixed(order == TAnySearchOrder::Mixed),
        ByFeatures(order == TAnySearchOrder::Features || order == TAnySearchOrder::BoxMoves),
        BoxMoves(order == TAnySearchOrder::BoxMoves), Ranking(BoxMoves ? ranking : TBoxMoveRanking{}),
        Store(KeyPackingFor(arena, start, pruning.PackedKeys)), LowerBound(arena, BoxCount, pruning.Matching),
        Pushes(arena, BoxCount, pruning, Mixed || ByFeatures, true, BoxMoves), Key(Width) {
    if (ByFeatures) Packing = FindPackingOrder(arena);
  }

  // A push that packs one more target of the packing order, or opens an area, costs nothing: a
  // position's weight counts the pushes that made no such progress. Within a feature cell the
  // bound plus the weight comes first, so each cell follows its own most promising line. Box
  // moves go by the weight alone by default, the newest first among equals: a position has a great
  // many moves, most of which change the bound, and taken by the bound they keep the search near
  // the start, while by the weight it follows each line of moves to its end (measured on a public
  // collection at the same expansions: twice the levels solved). Their ranking may count other
  // progress, or add the bound to a multiple of the weight: each solves hard levels the others
  // miss. The weight waits in the queue with the position, and comes back with the parent's
  // features when it is expanded.
  void OpenByFeatures(std::uint32_t id, const TCellId* key, int bound, int unreachedAreas, int heldTargets) {
    const TFeatures features{PackedTargets(key), unreachedAreas, Ranking.CountsHeld ? heldTargets : 0};
    std::uint16_t weight = 0;
    if (id != 0) {
      const bool progress = features.Packed > Parent.Features.Packed ||
                            features.Held > Parent.Features.Held ||
                            features.UnreachedAreas < Parent.Features.UnreachedAreas;
      weight = static_cast<std::uint16_t>(std::min(Parent.Weight + (progress ? 0 : 1), 0xFFFF));
    }
    const int factor = Ranking.WeightFactor;
    const int priority = !BoxMoves ? bound + weight : factor == 0 ? weight : weight * factor + bound;
    Features.Push(features, static_cast<std::uint32_t>(priority), TQueuedPosition{id, weight, {}});
  }

  // How many targets hold boxes: a child's the push generator counts.
  int HeldTargets(const TCellId* key) const {
    return static_cast<int>(
        std::count_if(key, key + BoxCount, [this](TCellId box) { return Arena.Target[box]; }));
  }

  // How many targets of the packing order, from its first on, hold boxes.
  int PackedTargets(const TCellId* key) const {
    int packed = 0;
    for (TCellId target : Packing.Targets) {
      if (!std::binary_search(key, key + BoxCount, target)) break; // the key's boxes are sorted
      ++packed;
    }
    return packed;
  }

  void Open(std::uint32_t id, const TCellId* key, int bound, int unreachedAreas, int heldTargets) {
    if (ByFeatures) {
      OpenByFeatures(id, key, bound, unreachedAreas, heldTargets);
      return;
    }
    if (!Mixed) {
      Queues[Weighted].Push(bound * LoneBoundWeight + PushesMade[id], id);
      return;
    }
    Queues[Greedy].Push(bound, id);
    Queues[FewAreas].Push(bound + AreaCharge * unreachedAreas, id);
    Queues[Weighted].Push(bound * BoundWeight + PushesMade[id], id);
    Queues[FewestAreas].Push(bound + HighAreaCharge * unreachedAreas, id);
  }

  // What the arrays hold, and the most they hold at any moment of the next expansion.
  TMemoryTally MemoryOfExpansion() const {
    // Every push and a goal macro a box, or every move: a cell and side the box can reach.
    const std::size_t more = BoxCount * (BoxMoves ? Arena.Size() * DirectionCount : DirectionCount + 1);
    TMemoryTally tally;
    Store.Tally(tally, more);
    for (const TOpenQueue& queue : Queues)
      queue.Tally(tally, more);
    if (!ByFeatures) tally.Add(PushesMade, more);
    tally.Add(Expanded, more);
    Features.Tally(tally, more);
    Tables.Tally(tally, more);
    return tally;
  }

  // The next position to expand, or false when none is left.
  bool Next(std::uint32_t& id) {
    if (ByFeatures) {
      if (!Features.Pop(Parent, [this](std::uint32_t position) { return Expanded[position]; })) return false;
      id = Parent.Id;
      Expanded[id] = true;
      ++ExpansionCount;
      return true;
    }
    TOpenQueue& queue = Queues[Mixed ? Turns[ExpansionCount % QueueCount] : Weighted];
    while (!queue.Empty() && Expanded[queue.Top()])
      queue.Pop();
    if (queue.Empty()) return false;
    id = queue.Pop();
    Expanded[id] = true;
    ++ExpansionCount;
    return true;
  }

  // Stores every new child of the position; true when one of them is solved (the last stored).
  // A child without an assignment is stored as a deadlock, never to be opened.
  bool Expand(std::uint32_t current) {
    Store.Key(current, Key.data());
    const std::vector<TChildPush>& children = Pushes.Expand(Key.data());
    bool parentBound = false; // worked out for the first child that needs a bound
    // The children's index slots are fetched all at once, so their lookups wait less.
    for (std::size_t i = 0; i < children.size(); ++i)
      Store.Prefetch(Pushes.ChildKey(i));
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (Store.Find(Pushes.ChildKey(i)) != TPositionStore::Unknown) continue;
      if (children[i].Solved()) {
        Store.Add(current);
        return true;
      }
      const std::uint32_t table = Tables.ChildTable(children[i], i, current);
      if (!parentBound) {
        LowerBound.OfParent(Key.data(), BoxCount, Tables[current]);
        parentBound = true;
      }
      const int bound = LowerBound.OfPushedChild(Key.data(), BoxCount, children[i].Box, children[i].To, table,
                                                 children[i].Pushes);
      if (bound >= Unreachable) {
        Store.AddDeadlock();
        continue;
      }
      const std::uint32_t id = Store.Add(current);
      if (!ByFeatures)
        PushesMade.push_back(
            static_cast<std::uint16_t>(std::min(PushesMade[current] + children[i].Pushes, 0xFFFF)));
      Expanded.push_back(false);
      Tables.Add(table);
      Open(id, Pushes.ChildKey(i), bound, children[i].UnreachedAreas,
           static_cast<int>(BoxCount - children[i].OffTargets));
    }
    return false;
  }

  const TArena& Arena;
  std::size_t Width, BoxCount;
  bool Mixed;              // the queues in turn, else the weighted one alone
  bool ByFeatures;         // the feature cells in turn instead
  bool BoxMoves;           // each child a box move
  TBoxMoveRanking Ranking; // the default one unless by box moves
  TPositionStore Store;
  TLowerBound LowerBound;
  TPushGenerator Pushes;
  TOpenQueue Queues[QueueCount];
  TFeatureQueue Features;
  TPackingOrder Packing;                    // in the feature order
  TQueuedPosition Parent;                   // the same: the position being expanded
  std::vector<std::uint16_t> PushesMade{0}; // by position, but in the feature order
  std::vector<bool> Expanded{false};        // by position
  TBoundTables Tables{LowerBound, Pushes};  // by position: the bound's table
  std::size_t ExpansionCount = 0;           // positions expanded, which picks the queue in turn
  std::vector<TCellId> Key;
};
} // namespace

namespace {
TSolveResult SearchOnce(const TArena& arena, const std::vector<TCellId>& start, const TSolveLimits& limits) {
  TSearchBudget budget(limits, limits.AnyOrder == TAnySearchOrder::BoxMoves ? MoveExpansionsPerLook
                                                                            : ExpansionsPerLook);
  TAnyState state(arena, start, limits.Pruning, limits.AnyOrder, limits.Ranking);
  TSolveResult result;
  const auto finish = [&](TSolveStatus status, std::string reason) {
    return budget.Finish(result, status, std::move(reason), state.Store.Stored());
  };
  state.Store.FindOrAdd(start.data(), 0);
  state.Tables.AddStart(start.data());
  const int bound = state.LowerBound.Of(start.data(), state.BoxCount, state.Tables[0]);
  if (bound >= Unreachable)
    return finish(TSolveStatus::Unsolvable, "the boxes cannot each reach a target of their own");
  state.Open(0, start.data(), bound, 0, state.HeldTargets(start.data()));
  for (;;) {
    if (const char* stop = budget.StopBeforeExpansion(state.MemoryOfExpansion(), state.Tables))
      return finish(TSolveStatus::Unknown, stop);
    std::uint32_t current = 0;
    if (!state.Next(current)) break;
    if (state.Expand(current)) {
      result.Pushes =
          PushesAlong(arena, state.Store, static_cast<std::uint32_t>(state.Store.Size() - 1), state.BoxCount);
      return finish(TSolveStatus::Solved, "");
    }
  }
  if (state.Pushes.GaveUpPushes) return finish(TSolveStatus::Unknown, GoalMacrosRanDry);
  return finish(TSolveStatus::Unsolvable, "every position reachable by pushes was searched");
}
} // namespace

// A search that ran dry with goal macros proved nothing, as they give up pushes: the rest of the
// time goes to the same search without them, whose end is a proof.
TSolveResult SearchAnySolution(const TArena& arena, const std::vector<TCellId>& start,
                               const TSolveLimits& limits) {
  TSolveLimits timed = limits; // both searches' time runs from one start
  if (timed.Started == std::chrono::steady_clock::time_point{})
    timed.Started = std::chrono::steady_clock::now();
  const TSolveResult withMacros = SearchOnce(arena, start, timed);
  if (withMacros.Reason != GoalMacrosRanDry) return withMacros;
  TSolveLimits plain = timed;
  plain.Pruning.GoalMacros = false;
  TSolveResult result = SearchOnce(arena, start, plain);
  result.Positions += withMacros.Positions;
  return result;
}

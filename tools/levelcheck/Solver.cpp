// Breadth-first search over pushes with dead-square and 2x2-freeze pruning. Positions are kept
// compactly: the sorted box cells and the vehicle's normalised cell (the smallest cell index it
// can reach without pushing), as 16-bit cell numbers, in one flat array.
#include "Solver.h"

#include "LevelReport.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {
using TCellId = std::uint16_t; // a walkable cell of the reachable region
constexpr TCellId NoCell = 0xFFFF;

// The region the vehicle could ever reach, numbered compactly, with neighbours and flags.
struct TArena {
  std::vector<TPoint> Cells;
  std::vector<std::array<TCellId, DirectionCount>> Next;
  std::vector<bool> Target;
  std::vector<bool> Live;
  std::vector<int> IdOfBoardIndex;

  TCellId Id(TPoint cell) const {
    if (!IsOnBoard(cell)) return NoCell;
    const int id = IdOfBoardIndex[BoardIndex(cell)];
    return id < 0 ? NoCell : static_cast<TCellId>(id);
  }
};

TArena BuildArena(const TLevel& level) {
  TArena arena;
  const std::vector<bool> reachable = PossiblyReachable(level);
  arena.IdOfBoardIndex.assign(level.Board.size(), -1);
  for (int y = 0; y < BoardSize; ++y)
    for (int x = 0; x < BoardSize; ++x)
      if (reachable[BoardIndex({x, y})]) {
        arena.IdOfBoardIndex[BoardIndex({x, y})] = static_cast<int>(arena.Cells.size());
        arena.Cells.push_back({x, y});
      }
  for (TPoint cell : arena.Cells) {
    std::array<TCellId, DirectionCount> next;
    for (int d = 0; d < DirectionCount; ++d)
      next[d] = arena.Id(Neighbour(cell, d));
    arena.Next.push_back(next);
    arena.Target.push_back(IsTargetCode(level.Board[BoardIndex(cell)]));
  }
  // A box can stand on a live cell when some chain of pushes takes it to a target; found by
  // pulling boxes back from every target (a pull needs two free cells behind the box).
  arena.Live = arena.Target;
  std::vector<TCellId> stack;
  for (TCellId id = 0; id < arena.Cells.size(); ++id)
    if (arena.Live[id]) stack.push_back(id);
  while (!stack.empty()) {
    const TCellId box = stack.back();
    stack.pop_back();
    for (int d = 0; d < DirectionCount; ++d) {
      const TCellId from = arena.Next[box][d];
      if (from == NoCell || arena.Live[from]) continue;
      if (arena.Next[from][d] == NoCell) continue;
      arena.Live[from] = true;
      stack.push_back(from);
    }
  }
  return arena;
}

// The flat store of positions with an open-addressing index over it.
class TPositionStore {
public:
  explicit TPositionStore(std::size_t width) : Width(width), Slots(1u << 16, 0) {}

  std::size_t Size() const { return Parents.size(); }
  const TCellId* Key(std::size_t id) const { return &Keys[id * Width]; }
  std::uint32_t Parent(std::size_t id) const { return Parents[id]; }
  std::size_t BytesAfterGrowth() const {
    const std::size_t slots = Size() * 2 + 2 > Slots.size() ? Slots.size() * 2 : Slots.size();
    return (Keys.capacity() + Width) * sizeof(TCellId) + (Parents.capacity() + 1) * 4 + slots * 4;
  }

  // Adds the position unless known; false when it was known.
  bool Insert(const TCellId* key, std::uint32_t parent) {
    if (Size() * 2 + 2 > Slots.size()) Grow();
    std::size_t slot = Hash(key) & (Slots.size() - 1);
    while (Slots[slot] != 0) {
      if (std::equal(key, key + Width, Key(Slots[slot] - 1))) return false;
      slot = (slot + 1) & (Slots.size() - 1);
    }
    Slots[slot] = static_cast<std::uint32_t>(Size() + 1);
    Keys.insert(Keys.end(), key, key + Width);
    Parents.push_back(parent);
    return true;
  }

private:
  std::size_t Hash(const TCellId* key) const {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < Width; ++i)
      h = (h ^ key[i]) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }

  void Grow() {
    std::vector<std::uint32_t> slots(Slots.size() * 2, 0);
    for (std::uint32_t id = 0; id < Size(); ++id) {
      std::size_t slot = Hash(Key(id)) & (slots.size() - 1);
      while (slots[slot] != 0)
        slot = (slot + 1) & (slots.size() - 1);
      slots[slot] = id + 1;
    }
    Slots.swap(slots);
  }

  std::size_t Width; // box cells, then the normalised vehicle cell
  std::vector<TCellId> Keys;
  std::vector<std::uint32_t> Parents;
  std::vector<std::uint32_t> Slots; // position id + 1, 0 for a free slot
};

class TSearch {
public:
  TSearch(const TArena& arena, std::size_t boxCount)
      : Arena(arena), BoxCount(boxCount), Occupied(arena.Cells.size(), 0), Seen(arena.Cells.size(), 0) {}

  // Marks the cells the vehicle reaches from start without pushing; returns the smallest.
  TCellId Flood(TCellId start) {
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
  bool Reached(TCellId cell) const { return Seen[cell] == Stamp; }

  void PlaceBoxes(const TCellId* boxes, bool on) {
    for (std::size_t i = 0; i < BoxCount; ++i)
      Occupied[boxes[i]] = on;
  }

  // A 2x2 block of walls and boxes with a box off its target can never move again.
  bool IsFrozenSquareAt(TCellId box) const {
    const TPoint cell = Arena.Cells[box];
    for (int dx = -1; dx <= 0; ++dx)
      for (int dy = -1; dy <= 0; ++dy) {
        bool blocked = true, boxOffTarget = false;
        for (int i = 0; i < 2 && blocked; ++i)
          for (int j = 0; j < 2 && blocked; ++j) {
            const TCellId id = Arena.Id({cell.X + dx + i, cell.Y + dy + j});
            if (id == NoCell) continue;
            if (!Occupied[id])
              blocked = false;
            else if (!Arena.Target[id])
              boxOffTarget = true;
          }
        if (blocked && boxOffTarget) return true;
      }
    return false;
  }

  bool AllOnTargets(const TCellId* boxes) const {
    for (std::size_t i = 0; i < BoxCount; ++i)
      if (!Arena.Target[boxes[i]]) return false;
    return true;
  }

  const TArena& Arena;
  std::size_t BoxCount;
  std::vector<std::uint8_t> Occupied;

private:
  std::vector<std::uint32_t> Seen;
  std::uint32_t Stamp = 0;
  std::vector<TCellId> Stack;
};

std::vector<TPush> PushesAlong(const TArena& arena, const TPositionStore& store, std::uint32_t last,
                               std::size_t boxCount) {
  std::vector<std::uint32_t> chain{last};
  while (store.Parent(chain.back()) != chain.back())
    chain.push_back(store.Parent(chain.back()));
  std::reverse(chain.begin(), chain.end());
  std::vector<TPush> pushes;
  for (std::size_t i = 1; i < chain.size(); ++i) {
    const TCellId* before = store.Key(chain[i - 1]);
    const TCellId* after = store.Key(chain[i]);
    TCellId from = NoCell, to = NoCell;
    for (std::size_t b = 0; b < boxCount; ++b)
      if (std::find(after, after + boxCount, before[b]) == after + boxCount) from = before[b];
    for (std::size_t b = 0; b < boxCount; ++b)
      if (std::find(before, before + boxCount, after[b]) == before + boxCount) to = after[b];
    for (int d = 0; d < DirectionCount; ++d)
      if (arena.Next[from][d] == to) pushes.push_back({arena.Cells[from], d});
  }
  return pushes;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

std::vector<bool> LiveSquares(const TLevel& level) {
  const TArena arena = BuildArena(level);
  std::vector<bool> live(level.Board.size(), false);
  for (std::size_t id = 0; id < arena.Cells.size(); ++id)
    live[BoardIndex(arena.Cells[id])] = arena.Live[id];
  return live;
}

TSolveResult SolveLevel(const TLevel& level, const TSolveLimits& limits) {
  const auto started = std::chrono::steady_clock::now();
  TSolveResult result;
  const auto finish = [&](TSolveStatus status, std::string reason) {
    result.Status = status;
    result.Reason = std::move(reason);
    result.Seconds = SecondsSince(started);
    return result;
  };
  if (level.Starts.empty()) return finish(TSolveStatus::Unknown, "no start cell");
  const TArena arena = BuildArena(level);

  std::vector<TCellId> boxes;
  int targets = 0;
  for (TCellId id = 0; id < arena.Cells.size(); ++id) {
    if (IsBoxCode(level.Board[BoardIndex(arena.Cells[id])])) boxes.push_back(id);
    targets += arena.Target[id];
  }
  for (int i = 0; i < BoardSize * BoardSize; ++i)
    if (level.Board[i] == CellBox && arena.IdOfBoardIndex[i] < 0)
      return finish(TSolveStatus::Unsolvable, "a box off its target lies where the vehicle cannot reach");
  if (static_cast<int>(boxes.size()) > targets)
    return finish(TSolveStatus::Unsolvable, "more boxes than targets");
  for (TCellId box : boxes)
    if (!arena.Live[box])
      return finish(TSolveStatus::Unsolvable, "a box stands where it can never reach a target");

  const std::size_t boxCount = boxes.size();
  const std::size_t width = boxCount + 1;
  TSearch search(arena, boxCount);
  TPositionStore store(width);
  std::vector<TCellId> key(boxes);
  search.PlaceBoxes(key.data(), true);
  key.push_back(search.Flood(arena.Id(level.Starts.back())));
  search.PlaceBoxes(key.data(), false);
  store.Insert(key.data(), 0);
  if (search.AllOnTargets(key.data())) {
    result.Positions = 1;
    return finish(TSolveStatus::Solved, "");
  }

  std::vector<TCellId> child(width);
  std::vector<bool> canStand(arena.Cells.size());
  for (std::size_t current = 0; current < store.Size(); ++current) {
    if ((current & 1023) == 0 && SecondsSince(started) > limits.MaxSeconds) {
      result.Positions = store.Size();
      return finish(TSolveStatus::Unknown, "time limit reached");
    }
    std::copy(store.Key(current), store.Key(current) + width, key.begin());
    search.PlaceBoxes(key.data(), true);
    search.Flood(key[boxCount]);
    for (TCellId id = 0; id < arena.Cells.size(); ++id)
      canStand[id] = search.Reached(id);
    for (std::size_t b = 0; b < boxCount; ++b)
      for (int d = 0; d < DirectionCount; ++d) {
        const TCellId box = key[b];
        const TCellId behind = arena.Next[box][OppositeDirection(d)];
        const TCellId ahead = arena.Next[box][d];
        if (behind == NoCell || ahead == NoCell || !canStand[behind]) continue;
        if (search.Occupied[ahead] || !arena.Live[ahead]) continue;
        std::copy(key.begin(), key.begin() + boxCount, child.begin());
        child[b] = ahead;
        std::sort(child.begin(), child.begin() + boxCount);
        search.Occupied[box] = false;
        search.Occupied[ahead] = true;
        const bool frozen = search.IsFrozenSquareAt(ahead);
        if (!frozen) child[boxCount] = search.Flood(box);
        search.Occupied[ahead] = false;
        search.Occupied[box] = true;
        if (frozen) continue;
        if (store.BytesAfterGrowth() > limits.MaxMemoryBytes) {
          result.Positions = store.Size();
          return finish(TSolveStatus::Unknown, "memory limit reached");
        }
        if (!store.Insert(child.data(), static_cast<std::uint32_t>(current))) continue;
        if (search.AllOnTargets(child.data())) {
          result.Positions = store.Size();
          result.Pushes = PushesAlong(arena, store, static_cast<std::uint32_t>(store.Size() - 1), boxCount);
          return finish(TSolveStatus::Solved, "");
        }
      }
    search.PlaceBoxes(key.data(), false);
  }
  result.Positions = store.Size();
  return finish(TSolveStatus::Unsolvable, "every position reachable by pushes was searched");
}

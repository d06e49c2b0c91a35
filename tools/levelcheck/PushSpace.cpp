// The arena, the position store and the board of one position, shared by both solvers.
#include "PushSpace.h"

#include "LevelReport.h"

#include <algorithm>

// Numbers the cells the vehicle could reach, stores positions over those numbers and answers
// questions about one position's boxes. The arena is built first and supplies neighbours, targets
// and live cells to the rest. The store gives each new position the next id and remembers its
// parent, so a solution is read by following parents back to the start. The board holds one
// position at a time: its boxes must be placed before a flood or a deadlock test, and a
// reached-cell answer holds until the next flood.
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
  // A second pass, because a neighbour to the right or below has no id until the numbering is
  // complete.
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
  for (TCellId id = 0; id < arena.Size(); ++id)
    if (arena.Live[id]) stack.push_back(id);
  while (!stack.empty()) {
    const TCellId box = stack.back();
    stack.pop_back();
    for (int d = 0; d < DirectionCount; ++d) {
      const TCellId from = arena.Next[box][d];
      if (from == NoCell || arena.Live[from]) continue;
      // The box is pulled from its cell to "from" while the vehicle backs away one cell further,
      // so both cells must exist. A corner that is no target therefore stays dead: the cell beyond
      // it is a wall. Other boxes are ignored here.
      if (arena.Next[from][d] == NoCell) continue;
      arena.Live[from] = true;
      stack.push_back(from);
    }
  }
  return arena;
}

namespace {
// Must be a power of two, since slots are picked by masking the hash with the count minus one;
// doubling keeps it so.
constexpr std::size_t FirstSlotCount = 1u << 16; // index slots of an empty store
} // namespace

TPositionStore::TPositionStore(std::size_t width) : Width(width), Slots(FirstSlotCount, 0) {}

std::size_t TPositionStore::BytesAfterGrowth() const {
  // The same growth test as in Insert; the two have to change together or the estimate misses a
  // doubling.
  const std::size_t slots = Size() * 2 + 2 > Slots.size() ? Slots.size() * 2 : Slots.size();
  return (Keys.capacity() + Width) * sizeof(TCellId) + (Parents.capacity() + 1) * 4 + slots * 4;
}

std::size_t TPositionStore::BytesWith(std::size_t more) const {
  const auto grown = [](std::size_t capacity, std::size_t needed) {
    return needed > capacity ? std::max(needed, capacity * 2) : capacity;
  };
  const std::size_t size = Size() + more;
  const std::size_t slots = size * 2 + 2 > Slots.size() ? Slots.size() * 2 : Slots.size();
  return grown(Keys.capacity(), size * Width) * sizeof(TCellId) + grown(Parents.capacity(), size) * 4 +
         (Slots.size() + slots) * 4; // the old index lives on while the new one is filled
}

// Ids follow the order of insertion. The first position is its own parent, which is where
// PushesAlong stops. The key must not point into this store, as Keys may reallocate while it is
// copied.
bool TPositionStore::Insert(const TCellId* key, std::uint32_t parent) {
  // Keeps the index at most half full, so the probing below always meets a free slot. With 65536
  // slots the index doubles when 32768 positions are stored.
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

// The order of the cells matters, so callers sort the boxes: the same boxes in another order would
// count as a different position.
std::size_t TPositionStore::Hash(const TCellId* key) const {
  std::uint64_t h = 1469598103934665603ull;
  for (std::size_t i = 0; i < Width; ++i)
    h = (h ^ key[i]) * 1099511628211ull;
  // The index uses only the low bits, so higher bits are folded into them.
  return static_cast<std::size_t>(h ^ (h >> 29));
}

// Slots hold ids without hashes, so each key is hashed again. Stored keys are distinct, and a free
// slot is all that has to be found.
void TPositionStore::Grow() {
  std::vector<std::uint32_t> slots(Slots.size() * 2, 0);
  for (std::uint32_t id = 0; id < Size(); ++id) {
    std::size_t slot = Hash(Key(id)) & (slots.size() - 1);
    while (slots[slot] != 0)
      slot = (slot + 1) & (slots.size() - 1);
    slots[slot] = id + 1;
  }
  Slots.swap(slots);
}

TPositionBoard::TPositionBoard(const TArena& arena, std::size_t boxCount)
    : Arena(arena), BoxCount(boxCount), Occupied(arena.Size(), 0), Fixed(arena.Size(), 0),
      Seen(arena.Size(), 0) {}

// The smallest reached id stands for the whole region, so positions that differ only in where the
// vehicle waits within it share one key. The start cell is not tested for a box and has to be
// free.
TCellId TPositionBoard::Flood(TCellId start) {
  // A new stamp makes all earlier marks stale without clearing Seen.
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

void TPositionBoard::PlaceBoxes(const TCellId* boxes, bool on) {
  for (std::size_t i = 0; i < BoxCount; ++i)
    Occupied[boxes[i]] = on;
}

// Tries the four 2x2 squares that contain the box: for a box at (5,5), dx -1 and dy 0 give columns
// 4 to 5 and rows 5 to 6. The box must already be marked in Occupied.
bool TPositionBoard::IsFrozenSquareAt(TCellId box) const {
  const TPoint cell = Arena.Cells[box];
  for (int dx = -1; dx <= 0; ++dx)
    for (int dy = -1; dy <= 0; ++dy) {
      bool blocked = true, boxOffTarget = false;
      for (int i = 0; i < 2 && blocked; ++i)
        for (int j = 0; j < 2 && blocked; ++j) {
          const TCellId id = Arena.Id({cell.X + dx + i, cell.Y + dy + j});
          // Cells outside the arena have no id and count as walls.
          if (id == NoCell) continue;
          if (!Occupied[id])
            blocked = false;
          else if (!Arena.Target[id])
            boxOffTarget = true;
        }
      // A blocked square whose boxes all stand on targets is no deadlock, as they may rest there.
      if (blocked && boxOffTarget) return true;
    }
  return false;
}

bool TPositionBoard::IsFreezeDeadlockAt(TCellId box) {
  FrozenBoxes.clear();
  if (!IsFrozen(box)) return false;
  return std::any_of(FrozenBoxes.begin(), FrozenBoxes.end(), [this](TCellId b) { return !Arena.Target[b]; });
}

// Frozen boxes found on the way are kept only while every box that relies on them is frozen
// too, so that the list holds the boxes that really can never move.
bool TPositionBoard::IsFrozen(TCellId box) {
  const std::size_t known = FrozenBoxes.size();
  // Stops endless recursion: of two boxes side by side, each would otherwise ask whether the other
  // is frozen.
  Fixed[box] = true;
  const bool frozen = IsBlockedAlong(box, 0) && IsBlockedAlong(box, 1);
  Fixed[box] = false;
  if (!frozen) {
    // The first axis may have added neighbours that were frozen only with this box as a wall; they
    // go when it turns out to be movable.
    FrozenBoxes.resize(known);
    return false;
  }
  FrozenBoxes.push_back(box);
  return true;
}

// Blocked along the axis of direction: a wall on either side, dead cells on both, or a frozen
// box on either side (this box taken as a wall meanwhile).
bool TPositionBoard::IsBlockedAlong(TCellId box, int direction) {
  const TCellId sides[2] = {Arena.Next[box][direction], Arena.Next[box][OppositeDirection(direction)]};
  // The cheap tests come first, and this one also ensures that both sides are real cells before
  // they are used as indexes below.
  for (TCellId side : sides)
    if (side == NoCell || Fixed[side]) return true;
  if (!Arena.Live[sides[0]] && !Arena.Live[sides[1]]) return true;
  for (TCellId side : sides)
    if (Occupied[side] && IsFrozen(side)) return true;
  return false;
}

bool TPositionBoard::AllOnTargets(const TCellId* boxes) const {
  for (std::size_t i = 0; i < BoxCount; ++i)
    if (!Arena.Target[boxes[i]]) return false;
  return true;
}

// Walks the parents from the last position to the first, then turns the chain round to get the
// pushes in playing order. A chain of one position gives no pushes.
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
    // Boxes are sorted, so a pushed box can change its place in the key, and the sets are compared
    // instead of the slots: {5, 9} becoming {9, 25} gives from 5 and to 25.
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

// The steady clock never runs backwards, so a change of the system time cannot disturb a time
// limit.
double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

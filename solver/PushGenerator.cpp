// Generating a position's pushes: a box can be pushed in a direction when the vehicle reaches
// the cell behind it and the cell ahead is free and live; the child is kept unless the pushed
// box ends in a freeze deadlock (or, with that test off, a frozen 2x2 block).
#include "solver/PushGenerator.h"

#include <algorithm>

TPushGenerator::TPushGenerator(const TArena& arena, std::size_t boxCount, const TPruning& pruning,
                               bool countAreas)
    : Arena(arena), BoxCount(boxCount), Width(boxCount + 1), Pruning(pruning), CountAreas(countAreas),
      Board(arena, boxCount), Deadlocks(Board), Corrals(arena), CanStand(arena.Size()) {}

const std::vector<TChildPush>& TPushGenerator::Expand(const TCellId* key) {
  Children.clear();
  ChildKeys.clear();
  const bool restricted = LayOut(key);
  OffTargets = static_cast<std::size_t>(
      std::count_if(key, key + BoxCount, [this](TCellId box) { return !Arena.Target[box]; }));
  // The few checks that turn down most pushes come first, here in the loop: the vehicle must
  // reach the cell behind the box, and the cell ahead must be free and live.
  for (std::size_t b = 0; b < BoxCount; ++b) {
    if (restricted && !Moveable[b]) continue;
    const std::array<TCellId, DirectionCount>& next = Arena.Next[key[b]];
    for (int d = 0; d < DirectionCount; ++d) {
      const TCellId ahead = next[d], behind = next[OppositeDirection(d)];
      if (behind != NoCell && ahead != NoCell && CanStand[behind] && !Board.HasBox(ahead) &&
          Arena.Live[ahead])
        TryPush(key, b, d);
    }
  }
  Board.PlaceBoxes(key, false);
  return Children;
}

bool TPushGenerator::LayOut(const TCellId* key) {
  Board.PlaceBoxes(key, true);
  Board.Flood(key[BoxCount]);
  RegionSmallest = {NoCell, NoCell};
  for (TCellId id = 0; id < CanStand.size(); ++id) {
    CanStand[id] = Board.Reached(id);
    if (!CanStand[id]) continue;
    if (RegionSmallest[0] == NoCell)
      RegionSmallest[0] = id;
    else if (RegionSmallest[1] == NoCell)
      RegionSmallest[1] = id;
  }
  return Pruning.Corrals && Corrals.Restrict(Board, key, BoxCount, Moveable);
}

void TPushGenerator::TryPush(const TCellId* key, std::size_t b, int direction) {
  const TCellId box = key[b];
  const TCellId ahead = Arena.Next[box][direction];
  Board.MoveBox(box, ahead);
  const bool dead =
      Pruning.FrozenBoxes ? Deadlocks.IsFreezeDeadlockAt(ahead) : Deadlocks.IsFrozenSquareAt(ahead);
  const bool frozeBox = !dead && Pruning.FrozenBoxes && Deadlocks.WasFrozen();
  const TCellId vehicle = dead ? NoCell : ChildVehicle(box, ahead, direction);
  const int areas = dead || !CountAreas ? 0 : Board.UnreachedAreas();
  Board.MoveBox(ahead, box);
  if (dead) return;
  const std::size_t start = ChildKeys.size();
  ChildKeys.insert(ChildKeys.end(), key, key + BoxCount);
  MoveIntoOrder(&ChildKeys[start], b, ahead);
  ChildKeys.push_back(vehicle);
  const std::size_t offTargets = OffTargets - !Arena.Target[box] + !Arena.Target[ahead];
  Children.push_back({b, ahead, offTargets == 0, areas, frozeBox});
}

// The key's other cells stay sorted: the moved one slides to its place among them.
void TPushGenerator::MoveIntoOrder(TCellId* boxes, std::size_t b, TCellId to) const {
  std::size_t i = b;
  for (; i > 0 && boxes[i - 1] > to; --i)
    boxes[i] = boxes[i - 1];
  for (; i + 1 < BoxCount && boxes[i + 1] < to; ++i)
    boxes[i] = boxes[i + 1];
  boxes[i] = to;
}

// When the pushed box leaves the vehicle's region whole (its new cell lay outside the region,
// or blocking it cuts no way within it) and its old cell opens onto nothing new, the child's
// region is the parent's with the old cell in and the new one out, and its smallest cell is
// known without a flood. The area count needs the flood's marks.
TCellId TPushGenerator::ChildVehicle(TCellId from, TCellId to, int direction) {
  if (CountAreas || (CanStand[to] && !Board.IsPassableAround(to))) return Board.Flood(from);
  for (int side : {(direction + 1) % DirectionCount, (direction + 3) % DirectionCount}) {
    const TCellId cell = Arena.Next[from][side];
    if (cell != NoCell && !Board.HasBox(cell) && !CanStand[cell]) return Board.Flood(from);
  }
  return std::min(from, to == RegionSmallest[0] ? RegionSmallest[1] : RegionSmallest[0]);
}

const std::vector<TCellId>& TPushGenerator::FrozenIn(const TCellId* key) {
  Frozen.clear();
  if (!Pruning.FrozenBoxes) return Frozen;
  Board.PlaceBoxes(key, true);
  for (std::size_t b = 0; b < BoxCount; ++b)
    if (Arena.Target[key[b]] && Deadlocks.IsFrozenAt(key[b])) Frozen.push_back(key[b]);
  Board.PlaceBoxes(key, false);
  return Frozen; // in cell order, as the key's boxes are
}

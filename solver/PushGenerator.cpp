// Generating a position's pushes: a box can be pushed in a direction when the vehicle reaches
// the cell behind it and the cell ahead is free and live; along a corridor the push goes on as a
// tunnel macro. The child is kept unless the pushed box ends in a freeze deadlock (or, with that
// test off, a frozen 2x2 block).
#include "solver/PushGenerator.h"

#include <algorithm>

TPushGenerator::TPushGenerator(const TArena& arena, std::size_t boxCount, const TPruning& pruning,
                               bool countAreas, bool goalMacros, bool boxMoves)
    : Arena(arena), BoxCount(boxCount), Width(boxCount + 1), Pruning(pruning), CountAreas(countAreas),
      GoalMacros(goalMacros && !boxMoves && (pruning.GoalMacros || pruning.GoalMacrosBeside) &&
                 boxCount == static_cast<std::size_t>(arena.TargetCount)),
      BoxMoves(boxMoves), Board(arena, boxCount), Deadlocks(Board), Corrals(arena), CorralDeadlock(arena),
      InCorral(arena.Size()), BoxPaths(arena), Tunnels(arena), BoxMoveFinder(arena), CanStand(arena.Size()) {
  if (GoalMacros) Packing = FindPackingOrder(arena);
}

const std::vector<TChildPush>& TPushGenerator::Expand(const TCellId* key) {
  Children.clear();
  ChildKeys.clear();
  const bool restricted = LayOut(key);
  if (restricted && Pruning.CorralDeadlocks && IsCorralDeadlock(key)) {
    Board.PlaceBoxes(key, false);
    return Children;
  }
  OffTargets = static_cast<std::size_t>(
      std::count_if(key, key + BoxCount, [this](TCellId box) { return !Arena.Target[box]; }));
  // The few checks that turn down most pushes come first, here in the loop: the vehicle must
  // reach the cell behind the box, and the cell ahead must be free and live.
  for (std::size_t b = 0; b < BoxCount; ++b) {
    if (restricted && !Moveable[b]) continue;
    if (BoxMoves) {
      TryBoxMoves(key, b);
      continue;
    }
    const std::array<TCellId, DirectionCount>& next = Arena.Next[key[b]];
    for (int d = 0; d < DirectionCount; ++d) {
      const TCellId ahead = next[d], behind = next[OppositeDirection(d)];
      if (behind != NoCell && ahead != NoCell && CanStand[behind] && !Board.HasBox(ahead) &&
          Arena.Live[ahead])
        TryPush(key, b, d);
    }
  }
  if (GoalMacros) TryGoalMacros(key);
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

bool TPushGenerator::IsCorralDeadlock(const TCellId* key) {
  CorralBoxes.clear();
  for (std::size_t b = 0; b < BoxCount; ++b)
    if (Moveable[b]) CorralBoxes.push_back(key[b]); // in key order, so sorted
  for (TCellId cell = 0; cell < InCorral.size(); ++cell)
    InCorral[cell] = Corrals.IsInside(cell);
  return CorralDeadlock.IsDeadlock(CorralBoxes, key[BoxCount], InCorral);
}

void TPushGenerator::TryPush(const TCellId* key, std::size_t b, int direction) {
  const TCellId box = key[b];
  int pushes = 1;
  const TCellId to =
      Pruning.TunnelMacros ? Tunnels.End(Board, box, direction, pushes) : Arena.Next[box][direction];
  Board.MoveBox(box, to);
  const bool dead = Pruning.FrozenBoxes ? Deadlocks.IsFreezeDeadlockAt(to) : Deadlocks.IsFrozenSquareAt(to);
  const bool frozeBox = !dead && Pruning.FrozenBoxes && Deadlocks.WasFrozen();
  TCellId vehicle = NoCell;
  if (!dead)
    vehicle = pushes == 1 ? ChildVehicle(box, to, direction)
                          : Board.Flood(Arena.Next[to][OppositeDirection(direction)]);
  const int areas = dead || !CountAreas ? 0 : Board.UnreachedAreas();
  Board.MoveBox(to, box);
  if (dead) return;
  AddChild(key, b, box, to, vehicle, frozeBox, pushes);
  Children.back().UnreachedAreas = areas;
}

void TPushGenerator::TryBoxMoves(const TCellId* key, std::size_t b) {
  const std::vector<TBoxMove>& moves =
      BoxMoveFinder.Find(Board, Deadlocks, key[b], CanStand, Pruning.FrozenBoxes, CountAreas);
  for (const TBoxMove& move : moves) {
    AddChild(key, b, key[b], move.To, move.Vehicle, move.FrozeBox, move.Pushes);
    Children.back().UnreachedAreas = move.UnreachedAreas;
  }
}

// The next target to fill is the first of the packing order without a box; a box where it
// enters the targets' area is taken there when its pushes alone can do it within the area.
void TPushGenerator::TryGoalMacros(const TCellId* key) {
  const auto next = std::find_if(Packing.Targets.begin(), Packing.Targets.end(),
                                 [this](TCellId target) { return !Board.HasBox(target); });
  if (next == Packing.Targets.end()) return;
  for (std::size_t b = 0; b < BoxCount; ++b) {
    const TCellId box = key[b];
    TCellId vehicleAfter = NoCell;
    if (!Packing.Entrance[box] ||
        !BoxPaths.Find(Board, box, *next, key[BoxCount], &MacroPath, &vehicleAfter, &Packing.Area))
      continue;
    if (MacroPath.size() < 2) continue; // one push: an ordinary child already
    Board.MoveBox(box, *next);
    const bool dead =
        Pruning.FrozenBoxes ? Deadlocks.IsFreezeDeadlockAt(*next) : Deadlocks.IsFrozenSquareAt(*next);
    const bool frozeBox = !dead && Pruning.FrozenBoxes && Deadlocks.WasFrozen();
    const TCellId vehicle = dead ? NoCell : Board.Flood(vehicleAfter);
    const int areas = dead || !CountAreas ? 0 : Board.UnreachedAreas();
    Board.MoveBox(*next, box);
    if (dead) continue;
    if (!Pruning.GoalMacrosBeside) GiveUpPushesOf(b);
    AddChild(key, b, box, *next, vehicle, frozeBox, static_cast<int>(MacroPath.size()));
    Children.back().UnreachedAreas = areas;
    Children.back().GoalMacro = true;
  }
}

// The box's other pushes are given up for the macro, so a search that runs dry with macros
// proves nothing.
void TPushGenerator::GiveUpPushesOf(std::size_t b) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < Children.size(); ++i) {
    if (Children[i].Box == b && !Children[i].GoalMacro) continue;
    Children[kept] = Children[i];
    std::copy(ChildKeys.begin() + i * Width, ChildKeys.begin() + (i + 1) * Width,
              ChildKeys.begin() + kept * Width);
    ++kept;
  }
  GaveUpPushes = GaveUpPushes || kept < Children.size();
  Children.resize(kept);
  ChildKeys.resize(kept * Width);
}

void TPushGenerator::AddChild(const TCellId* key, std::size_t b, TCellId from, TCellId to, TCellId vehicle,
                              bool frozeBox, int pushes) {
  const std::size_t start = ChildKeys.size();
  ChildKeys.insert(ChildKeys.end(), key, key + BoxCount);
  MoveIntoOrder(&ChildKeys[start], b, to);
  ChildKeys.push_back(vehicle);
  const std::size_t offTargets = OffTargets - !Arena.Target[from] + !Arena.Target[to];
  Children.push_back({b, to, offTargets, 0, frozeBox, pushes});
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

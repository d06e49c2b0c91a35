// The pushes of one position, shared by both searches: the position laid out on the board, the
// vehicle's region flooded, corral pruning applied, and each push whose child no deadlock test
// rejects given with the child's key.
#pragma once

#include "solver/BoxMoves.h"
#include "solver/BoxPath.h"
#include "solver/CorralDeadlock.h"
#include "solver/CorralPruning.h"
#include "solver/Deadlocks.h"
#include "solver/PackingOrder.h"
#include "solver/PositionBoard.h"
#include "solver/Solver.h"
#include "solver/TunnelMacro.h"

#include <array>
#include <vector>

struct TChildPush {
  std::size_t Box;        // index of the pushed box in the parent's key
  TCellId To;             // the cell the box is pushed onto
  std::size_t OffTargets; // boxes of the child that stand off targets
  int UnreachedAreas = 0; // free areas the vehicle cannot reach in the child, when counted
  bool FrozeBox = false;  // the push froze its box on a target: see ChildFrozen
  int Pushes = 1;         // pushes of the one box, more than one for a tunnel or goal macro
  bool GoalMacro = false; // taken to its target by a goal macro
  bool Solved() const { return OffTargets == 0; } // every box of the child stands on a target
};

class TPushGenerator {
public:
  // countAreas: also count each child's unreached areas, at one more flood a child. goalMacros:
  // for a box where it enters the targets' area, give the child that takes it on to the next
  // target of the packing order in place of the box's other pushes (when pruning allows them).
  // That may cut every way to a solution: see GaveUpPushes. Given besides them instead
  // (GoalMacrosBeside), it cuts nothing. Only with as many boxes as targets:
  // then no box on its way to a target can finish the level early by passing over another.
  // boxMoves: give a box's moves (BoxMoves.h) in place of its pushes, and no goal macros, which
  // they take in.
  TPushGenerator(const TArena& arena, std::size_t boxCount, const TPruning& pruning, bool countAreas = false,
                 bool goalMacros = false, bool boxMoves = false);

  // The pushes of the position key (sorted box cells, then the vehicle's normalised cell), box by
  // box in key order, each box's directions in order; ChildKey(i) is the position after push i.
  const std::vector<TChildPush>& Expand(const TCellId* key);
  const TCellId* ChildKey(std::size_t i) const { return &ChildKeys[i * Width]; }
  // Some expansion so far gave up pushes for a goal macro: a search that ran dry proved nothing.
  bool GaveUpPushes = false;
  // The cells of the position's boxes that stand frozen on their targets, in cell order (none
  // when freezes are not tested); valid until the next call.
  const std::vector<TCellId>& FrozenIn(const TCellId* key);
  // The same for a child, worked out when asked: only a child whose push froze its box can have
  // others than its parent, since a push that leaves its box free freezes no other box.
  const std::vector<TCellId>& ChildFrozen(std::size_t i) { return FrozenIn(ChildKey(i)); }

private:
  // Lays the position on the board; true when corral pruning allows only the boxes in Moveable.
  bool LayOut(const TCellId* key);
  // After LayOut has found a corral: whether its boxes cannot be solved even alone.
  bool IsCorralDeadlock(const TCellId* key);
  // The child of a push the vehicle can make, taken on along a corridor when tunnel macros are
  // on, unless a deadlock test turns it down.
  void TryPush(const TCellId* key, std::size_t b, int direction);
  // The box's moves, one child each.
  void TryBoxMoves(const TCellId* key, std::size_t b);
  // The goal macro children of the position laid out.
  void TryGoalMacros(const TCellId* key);
  void GiveUpPushesOf(std::size_t b);
  void AddChild(const TCellId* key, std::size_t b, TCellId from, TCellId to, TCellId vehicle, bool frozeBox,
                int pushes);
  void MoveIntoOrder(TCellId* boxes, std::size_t b, TCellId to) const;
  // The child's normalised vehicle cell once the box has moved from `from` to `to`.
  TCellId ChildVehicle(TCellId from, TCellId to, int direction);

  const TArena& Arena;
  std::size_t BoxCount, Width;
  TPruning Pruning;
  bool CountAreas;
  bool GoalMacros;
  bool BoxMoves;
  TPositionBoard Board;
  TDeadlocks Deadlocks;
  TCorralPruning Corrals;
  TCorralDeadlock CorralDeadlock;
  std::vector<TCellId> CorralBoxes;   // the cells of the corral's boxes, sorted
  std::vector<std::uint8_t> InCorral; // by cell: inside the corral
  TPackingOrder Packing;              // when goal macros are given
  TBoxPathFinder BoxPaths;            // the same
  TTunnelMacro Tunnels;
  TBoxMoveFinder BoxMoveFinder;
  std::vector<TPush> MacroPath;
  std::vector<std::uint8_t> CanStand;    // by cell: the vehicle reaches it without pushing
  std::array<TCellId, 2> RegionSmallest; // the two smallest cells the vehicle reaches
  std::vector<bool> Moveable;            // by box index: may be pushed in the position being expanded
  std::size_t OffTargets = 0;            // boxes of the position being expanded that stand off targets
  std::vector<TChildPush> Children;
  std::vector<TCellId> ChildKeys; // Width cells a child
  std::vector<TCellId> Frozen;    // FrozenIn's answer
};

// Finding corrals: the board's unreached areas, areas that share a box merged,
// then the conditions that let the search push only that corral's boxes.
#include "solver/CorralPruning.h"

#include <algorithm>
#include <numeric>

TCorralPruning::TCorralPruning(const TArena& arena)
    : Arena(arena), CorralOf(arena.Size(), -1), BoxCorralAt(arena.Size(), -1) {
  for (TCellId cell = 0; cell < arena.Size(); ++cell)
    if (arena.Target[cell]) Targets.push_back(cell);
}

int TCorralPruning::Root(int corral) {
  while (Parent[corral] != corral)
    corral = Parent[corral] = Parent[Parent[corral]];
  return corral;
}

bool TCorralPruning::Restrict(TPositionBoard& board, const TCellId* boxes, std::size_t boxCount,
                              std::vector<bool>& moveable) {
  const int areas = board.NumberUnreachedAreas(CorralOf);
  if (areas == 0) return false;
  Parent.resize(static_cast<std::size_t>(areas));
  std::iota(Parent.begin(), Parent.end(), 0);
  // A box that touches two areas joins them: its pushes concern both.
  BoxCorral.assign(boxCount, -1);
  for (std::size_t b = 0; b < boxCount; ++b)
    for (TCellId next : Arena.Next[boxes[b]]) {
      if (next == NoCell || CorralOf[next] < 0) continue;
      if (BoxCorral[b] < 0)
        BoxCorral[b] = CorralOf[next];
      else
        Parent[Root(CorralOf[next])] = Root(BoxCorral[b]);
    }
  for (int& root : Parent)
    root = Root(root);
  for (std::size_t b = 0; b < boxCount; ++b) {
    if (BoxCorral[b] >= 0) BoxCorral[b] = Parent[BoxCorral[b]];
    BoxCorralAt[boxes[b]] = BoxCorral[b];
  }
  int best = -1;
  std::size_t bestBoxes = boxCount + 1;
  for (int area = 0; area < static_cast<int>(Parent.size()); ++area) {
    if (Parent[area] != area) continue;
    const std::size_t count = static_cast<std::size_t>(std::count(BoxCorral.begin(), BoxCorral.end(), area));
    if (count == 0 || count >= bestBoxes) continue;
    if (!IsPiCorral(board, boxes, boxCount, area)) continue;
    best = area;
    bestBoxes = count;
  }
  if (best < 0) return false;
  Chosen = best;
  moveable.assign(boxCount, false);
  for (std::size_t b = 0; b < boxCount; ++b)
    moveable[b] = BoxCorral[b] == best;
  return true;
}

// Every push of a corral box that the vehicle could make before some corral box has moved
// goes into the corral and can be made now, and the corral has work left. The vehicle cannot
// enter the corral meanwhile, nor pass a corral box; it may later reach cells that other
// boxes hold now, or other unreached areas.
bool TCorralPruning::IsPiCorral(const TPositionBoard& board, const TCellId* boxes, std::size_t boxCount,
                                int root) {
  const auto inCorral = [&](TCellId cell) { return CorralOf[cell] >= 0 && Parent[CorralOf[cell]] == root; };
  const auto isCorralBox = [&](TCellId cell) { return board.HasBox(cell) && BoxCorralAt[cell] == root; };
  // Some corral box must move in every solution when one of them stands off its target, or
  // when a free target in the corral must be filled: only with as many boxes as targets, since
  // a target may stay empty otherwise.
  bool workLeft = false;
  if (boxCount == Targets.size()) workLeft = std::any_of(Targets.begin(), Targets.end(), inCorral);
  for (std::size_t b = 0; b < boxCount; ++b) {
    if (BoxCorral[b] != root) continue;
    workLeft = workLeft || !Arena.Target[boxes[b]];
    for (int d = 0; d < DirectionCount; ++d) {
      const TCellId ahead = Arena.Next[boxes[b]][d];
      const TCellId behind = Arena.Next[boxes[b]][OppositeDirection(d)];
      if (ahead == NoCell || behind == NoCell || !Arena.Live[ahead]) continue;
      if (inCorral(behind) || isCorralBox(behind) || isCorralBox(ahead)) continue; // not before a corral push
      const bool inward = !board.HasBox(ahead) && inCorral(ahead);
      if (!inward || !board.Reached(behind)) return false;
    }
  }
  return workLeft;
}

// Each step of the chain differs in one box: the cell it left and the cell it reached, one
// push apart, or more for a macro or a box move.
#include "solver/SolutionPath.h"

#include "solver/BoxPath.h"

#include <algorithm>

namespace {
// The box's fewest pushes from its cell to the next, found again on the board of the step's
// start, that leave the vehicle in the next position's region: one push for an ordinary step,
// and a way of its own for a macro or a box move.
void AppendBoxPath(const TArena& arena, const TCellId* before, std::size_t boxCount, TCellId from, TCellId to,
                   TCellId vehicleAfter, std::vector<TPush>& pushes) {
  TPositionBoard board(arena, boxCount);
  board.PlaceBoxes(before, true);
  TBoxPathFinder finder(arena);
  std::vector<TPush> path;
  finder.Find(board, from, to, before[boxCount], &path, nullptr, nullptr, vehicleAfter);
  pushes.insert(pushes.end(), path.begin(), path.end());
}
} // namespace

std::vector<TPush> PushesAlong(const TArena& arena, const TPositionStore& store, std::uint32_t last,
                               std::size_t boxCount) {
  std::vector<std::uint32_t> chain{last};
  while (store.Parent(chain.back()) != chain.back())
    chain.push_back(store.Parent(chain.back()));
  std::reverse(chain.begin(), chain.end());
  std::vector<TPush> pushes;
  std::vector<TCellId> beforeKey(store.Width()), afterKey(store.Width());
  for (std::size_t i = 1; i < chain.size(); ++i) {
    store.Key(chain[i - 1], beforeKey.data());
    store.Key(chain[i], afterKey.data());
    const TCellId* before = beforeKey.data();
    const TCellId* after = afterKey.data();
    TCellId from = NoCell, to = NoCell;
    for (std::size_t b = 0; b < boxCount; ++b)
      if (std::find(after, after + boxCount, before[b]) == after + boxCount) from = before[b];
    for (std::size_t b = 0; b < boxCount; ++b)
      if (std::find(before, before + boxCount, after[b]) == before + boxCount) to = after[b];
    AppendBoxPath(arena, before, boxCount, from, to, after[boxCount], pushes);
  }
  return pushes;
}

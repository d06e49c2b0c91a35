// Each step of the chain differs in one box: the cell it left and the cell it reached, one
// push apart.
#include "solver/SolutionPath.h"

#include <algorithm>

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

// The cells of the feature queue, each a heap of its own.
#include "solver/FeatureQueue.h"

#include <algorithm>
#include <functional>

void TFeatureQueue::Push(const TFeatures& features, std::uint32_t priority, std::uint32_t id) {
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(features.Packed)) << 32) |
                            static_cast<std::uint32_t>(features.UnreachedAreas);
  const auto found = CellOf.emplace(key, Cells.size());
  if (found.second) Cells.emplace_back();
  PushHeap(Cells[found.first->second], priority, id);
}

void TFeatureQueue::PushHeap(TCell& cell, std::uint32_t priority, std::uint32_t id) {
  cell.Heap.push_back((static_cast<std::uint64_t>(priority) << 32) | (0xFFFFFFFFu - id));
  std::push_heap(cell.Heap.begin(), cell.Heap.end(), std::greater<std::uint64_t>());
}

std::uint32_t TFeatureQueue::PopHeap(TCell& cell) {
  const std::uint32_t id = 0xFFFFFFFFu - static_cast<std::uint32_t>(cell.Heap.front());
  std::pop_heap(cell.Heap.begin(), cell.Heap.end(), std::greater<std::uint64_t>());
  cell.Heap.pop_back();
  return id;
}

void TFeatureQueue::Tally(TMemoryTally& tally, std::size_t more) const {
  for (const TCell& cell : Cells)
    tally.Add(cell.Heap, more);
}

// The cells of the feature queue, each a heap of its own.
#include "solver/FeatureQueue.h"

#include <algorithm>
#include <functional>

namespace {
constexpr std::uint64_t IdMask = (std::uint64_t(1) << TFeatureQueue::IdBits) - 1;
constexpr std::uint32_t MostPriority = (1u << TFeatureQueue::PriorityBits) - 1;
} // namespace

void TFeatureQueue::Push(const TFeatures& features, std::uint32_t priority, const TQueuedPosition& position) {
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(features.Packed)) << 32) |
                            static_cast<std::uint32_t>(features.UnreachedAreas);
  const auto found = CellOf.emplace(key, Cells.size());
  if (found.second) Cells.push_back(TCell{features, {}});
  PushHeap(Cells[found.first->second], priority, position.Id, position.Weight);
}

void TFeatureQueue::PushHeap(TCell& cell, std::uint32_t priority, std::uint32_t id, std::uint16_t weight) {
  cell.Heap.push_back(static_cast<std::uint64_t>(std::min(priority, MostPriority)) << (IdBits + 16) |
                      (IdMask - id) << 16 | weight);
  std::push_heap(cell.Heap.begin(), cell.Heap.end(), std::greater<std::uint64_t>());
}

void TFeatureQueue::PopHeap(TCell& cell, TQueuedPosition& position) {
  const std::uint64_t entry = cell.Heap.front();
  position.Id = static_cast<std::uint32_t>(IdMask - (entry >> 16 & IdMask));
  position.Weight = static_cast<std::uint16_t>(entry);
  position.Features = cell.Features;
  std::pop_heap(cell.Heap.begin(), cell.Heap.end(), std::greater<std::uint64_t>());
  cell.Heap.pop_back();
}

void TFeatureQueue::Tally(TMemoryTally& tally, std::size_t more) const {
  for (const TCell& cell : Cells)
    tally.Add(cell.Heap, more);
}

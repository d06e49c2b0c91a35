// The cells of the feature queue, each a heap of its own.
#include "solver/FeatureQueue.h"

#include <algorithm>
#include <functional>

namespace {
constexpr std::uint64_t IdMask = (std::uint64_t(1) << TFeatureQueue::IdBits) - 1;
constexpr std::uint32_t MostPriority = (1u << TFeatureQueue::PriorityBits) - 1;
constexpr double MapNodeBytes = 48; // a node of the cell map: its key, its value and a link, as allocated
} // namespace

void TFeatureQueue::Push(const TFeatures& features, std::uint32_t priority, const TQueuedPosition& position) {
  // Each count is below the arena's cells, fewer than 2^20.
  const std::uint64_t key = static_cast<std::uint64_t>(features.Packed) << 40 |
                            static_cast<std::uint64_t>(features.UnreachedAreas) << 20 |
                            static_cast<std::uint64_t>(features.Held);
  const auto found = CellOf.emplace(key, Cells.size());
  if (found.second) Cells.push_back(TCell{features, THeap()});
  PushHeap(Cells[found.first->second], priority, position.Id, position.Weight);
}

void TFeatureQueue::PushHeap(TCell& cell, std::uint32_t priority, std::uint32_t id, std::uint16_t weight) {
  // Storing IdMask - id makes newer ids smaller: at equal priority, id 4 comes out before id 3.
  // Priorities above 2097151 are cut to that value, and an id must not exceed IdMask, or the
  // subtraction would spill into the priority bits.
  const std::uint64_t entry = static_cast<std::uint64_t>(std::min(priority, MostPriority)) << (IdBits + 16) |
                              (IdMask - id) << 16 | weight;
  std::size_t at = cell.Heap.Size();
  cell.Heap.Append();
  for (; at > 0 && *cell.Heap[(at - 1) / 2] > entry; at = (at - 1) / 2)
    *cell.Heap[at] = *cell.Heap[(at - 1) / 2];
  *cell.Heap[at] = entry;
}

// The heap must not be empty; Pop checks this before each call.
void TFeatureQueue::PopHeap(TCell& cell, TQueuedPosition& position) {
  const std::uint64_t entry = *cell.Heap[0];
  position.Id = static_cast<std::uint32_t>(IdMask - (entry >> 16 & IdMask));
  position.Weight = static_cast<std::uint16_t>(entry);
  position.Features = cell.Features;
  const std::uint64_t last = *cell.Heap[cell.Heap.Size() - 1];
  cell.Heap.PopBack();
  const std::size_t size = cell.Heap.Size();
  // The entry just taken was the only one, so there is nothing to sink.
  if (size == 0) return;
  // The last entry sinks from the top below every smaller child.
  std::size_t at = 0;
  for (std::size_t child = 1; child < size; child = 2 * at + 1) {
    if (child + 1 < size && *cell.Heap[child + 1] < *cell.Heap[child]) ++child;
    if (*cell.Heap[child] >= last) break;
    *cell.Heap[at] = *cell.Heap[child];
    at = child;
  }
  *cell.Heap[at] = last;
}

// An expansion's entries go to the cells between them, not each to every cell: they fill at most
// more / BlockRecords blocks, and each cell they reach, a new one too, may start one more, its list
// of blocks doubling.
void TFeatureQueue::Tally(TMemoryTally& tally, std::size_t more) const {
  std::size_t blocks = 0, blockPointers = 0;
  for (const TCell& cell : Cells) {
    blocks += cell.Heap.BlockCount();
    blockPointers += cell.Heap.BlockPointers();
  }
  const std::size_t newBlocks = (more + THeap::BlockRecords - 1) / THeap::BlockRecords + more;
  tally.AddWithoutCopy(blocks, blocks + newBlocks, sizeof(std::uint64_t) * THeap::BlockRecords);
  tally.AddWithoutCopy(blockPointers, 2 * blockPointers + 2 * newBlocks, THeap::BlockPointerBytes);
  tally.Add(Cells, more);
  // The map's nodes and its buckets, which it makes anew at twice their number as it grows.
  tally.AddWithoutCopy(CellOf.size(), CellOf.size() + more, MapNodeBytes);
  const std::size_t buckets = CellOf.bucket_count();
  tally.AddReplaced(buckets, CellOf.size() + more > buckets ? 2 * (CellOf.size() + more) : buckets,
                    sizeof(void*));
}

// Open positions sorted into cells by their features (targets packed in order, free areas the
// vehicle cannot reach), taken from the cells in turn. A search led by the lower bound alone sinks
// its time into whichever layout looks nearest the end; taking each cell in turn keeps every kind
// of progress moving, so a level that must first be opened up, or packed in a set order, is not
// starved by one that only seems close.
#pragma once

#include "solver/BlockArray.h"
#include "solver/MemoryTally.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct TFeatures {
  int Packed = 0;         // targets of the packing order, from its first on, that hold boxes
  int UnreachedAreas = 0; // free areas the vehicle cannot reach
  int Held = 0;           // targets that hold boxes, when counted
};

// An open position as the queue holds it: with its features and a weight the search keeps for
// it, which would otherwise take an array by position.
struct TQueuedPosition {
  std::uint32_t Id = 0;
  std::uint16_t Weight = 0;
  TFeatures Features;
};

class TFeatureQueue {
public:
  static constexpr unsigned IdBits = 27;       // of an id: the store holds no more positions
  static constexpr unsigned PriorityBits = 21; // of a priority: more than a bound and a weight take
  // Within a cell the smallest priority comes first, the newest first among equals.
  void Push(const TFeatures& features, std::uint32_t priority, const TQueuedPosition& position);
  // The next cell in turn's first position not yet expanded, or false when every cell is empty.
  // isExpanded(id) tells positions already taken through another way.
  template <class TIsExpanded> bool Pop(TQueuedPosition& position, TIsExpanded isExpanded);
  void Tally(TMemoryTally& tally, std::size_t more) const;

private:
  using THeap = TBlockArray<std::uint64_t, 6>;
  struct TCell {
    TFeatures Features;
    // The priority in the high bits, the newest id smallest below it, the weight lowest; the
    // smallest entry on top. A cell may hold many positions, so the heap grows by blocks, small
    // ones, as an expansion may open many cells.
    THeap Heap;
  };
  static void PushHeap(TCell& cell, std::uint32_t priority, std::uint32_t id, std::uint16_t weight);
  static void PopHeap(TCell& cell, TQueuedPosition& position);

  std::vector<TCell> Cells;
  std::unordered_map<std::uint64_t, std::size_t> CellOf; // by the features packed in one number
  std::size_t Turn = 0;                                  // the cell taken next
};

template <class TIsExpanded> bool TFeatureQueue::Pop(TQueuedPosition& position, TIsExpanded isExpanded) {
  for (std::size_t looked = 0; looked < Cells.size(); ++looked) {
    TCell& cell = Cells[Turn];
    Turn = (Turn + 1) % Cells.size();
    while (cell.Heap.Size() != 0) {
      PopHeap(cell, position);
      if (!isExpanded(position.Id)) return true;
    }
  }
  return false;
}

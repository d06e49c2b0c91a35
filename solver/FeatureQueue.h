// Open positions sorted into cells by their features (targets packed in order, free areas the
// vehicle cannot reach), taken from the cells in turn. A search led by the lower bound alone sinks
// its time into whichever layout looks nearest the end; taking each cell in turn keeps every kind
// of progress moving, so a level that must first be opened up, or packed in a set order, is not
// starved by one that only seems close.
#pragma once

#include "solver/MemoryTally.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct TFeatures {
  int Packed = 0;         // targets of the packing order, from its first on, that hold boxes
  int UnreachedAreas = 0; // free areas the vehicle cannot reach
};

class TFeatureQueue {
public:
  // Within a cell the smallest priority comes first, the newest first among equals.
  void Push(const TFeatures& features, std::uint32_t priority, std::uint32_t id);
  // The next cell in turn's first position not yet expanded, or false when every cell is empty.
  // isExpanded(id) tells positions already taken through another way.
  template <class TIsExpanded> bool Pop(std::uint32_t& id, TIsExpanded isExpanded);
  void Tally(TMemoryTally& tally, std::size_t more) const;

private:
  struct TCell {
    std::vector<std::uint64_t> Heap; // priority in the high half, the newest id smallest below
  };
  static void PushHeap(TCell& cell, std::uint32_t priority, std::uint32_t id);
  static std::uint32_t PopHeap(TCell& cell);

  std::vector<TCell> Cells;
  std::unordered_map<std::uint64_t, std::size_t> CellOf; // by the features packed in one number
  std::size_t Turn = 0;                                  // the cell taken next
};

template <class TIsExpanded> bool TFeatureQueue::Pop(std::uint32_t& id, TIsExpanded isExpanded) {
  for (std::size_t looked = 0; looked < Cells.size(); ++looked) {
    TCell& cell = Cells[Turn];
    Turn = (Turn + 1) % Cells.size();
    while (!cell.Heap.empty()) {
      id = PopHeap(cell);
      if (!isExpanded(id)) return true;
    }
  }
  return false;
}

// An array of fixed-width records that grows a block at a time instead of doubling: growing
// copies nothing and holds no old copy beside a new one, so a large array costs little more than
// its records, where a doubling array may take three times their bytes as it grows.
#pragma once

#include "solver/MemoryTally.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

// blockBits: records a block, 2 to this power.
template <class T, unsigned blockBits = 12> class TBlockArray {
public:
  static constexpr unsigned BlockBits = blockBits;
  static constexpr std::size_t BlockRecords = std::size_t(1) << BlockBits;
  static constexpr std::size_t BlockPointerBytes = sizeof(std::unique_ptr<T[]>);

  // width: elements of a record.
  explicit TBlockArray(std::size_t width = 1) : Width(width) {}

  std::size_t Size() const { return Count; }
  std::size_t BlockCount() const { return Blocks.size(); }
  std::size_t BlockPointers() const { return Blocks.capacity(); } // held by the list of blocks
  T* operator[](std::size_t i) { return Blocks[i >> BlockBits].get() + (i & (BlockRecords - 1)) * Width; }
  const T* operator[](std::size_t i) const {
    return Blocks[i >> BlockBits].get() + (i & (BlockRecords - 1)) * Width;
  }
  // A new record at the end, its elements unset.
  T* Append() {
    if (Count == Blocks.size() * BlockRecords) Blocks.emplace_back(new T[Width * BlockRecords]);
    return (*this)[Count++];
  }
  // Drops the last record; its block is kept for the next.
  void PopBack() { --Count; }
  void Tally(TMemoryTally& tally, std::size_t more) const {
    const std::size_t blocks = (Count + more + BlockRecords - 1) / BlockRecords;
    tally.AddWithoutCopy(Blocks.size(), std::max(blocks, Blocks.size()), sizeof(T) * Width * BlockRecords);
    tally.Add(Blocks, blocks > Blocks.size() ? blocks - Blocks.size() : 0);
  }

private:
  std::size_t Width;
  std::size_t Count = 0;
  std::vector<std::unique_ptr<T[]>> Blocks;
};

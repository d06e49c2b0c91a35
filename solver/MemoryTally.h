// Counting what the searches' arrays will hold before they grow: a growing array lives on beside
// its doubled successor until the copy is made, so the peak is every array at its size after the
// growth plus the largest array that is let go.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <vector>

class TMemoryTally {
public:
  // The vector once more elements have been added to it, grown as the standard library grows
  // it: to twice its capacity or to what is needed, whichever is more.
  template <class T> void Add(const std::vector<T>& array, std::size_t more) {
    AddArray(array.capacity(), array.size() + more, ElementBytes<T>());
  }
  // An array that the caller replaces by one of newCount elements (equal when it stays).
  void AddReplaced(std::size_t oldCount, std::size_t newCount, double elementBytes) {
    Before += Bytes(oldCount, elementBytes);
    After += Bytes(newCount, elementBytes);
    if (newCount != oldCount) LargestFreed = std::max(LargestFreed, Bytes(oldCount, elementBytes));
  }
  // An array that grows from oldCount to newCount elements with no copy of it held beside: one
  // made anew after the old one is let go, or one that grows by blocks.
  void AddWithoutCopy(std::size_t oldCount, std::size_t newCount, double elementBytes) {
    Before += Bytes(oldCount, elementBytes);
    After += Bytes(newCount, elementBytes);
  }
  // An index made anew at newCount slots (equal when it stays) after the old one is let go, every
  // entry hashed into it again.
  void AddRehashedIndex(std::size_t oldCount, std::size_t newCount, double slotBytes) {
    AddWithoutCopy(oldCount, newCount, slotBytes);
    Rehashes = Rehashes || newCount != oldCount;
  }
  // Something that cannot be held at all, whatever the limit.
  void AddBeyondAnyLimit() { After = std::numeric_limits<std::size_t>::max() / 2; }
  std::size_t Peak() const { return After + LargestFreed; }
  // Bytes the arrays hold before the growth.
  std::size_t Held() const { return Before; }
  // Bytes the growth allocates on the way to the peak: what it copies and fills, which takes time.
  std::size_t Growth() const { return Peak() > Before ? Peak() - Before : 0; }
  // Whether the growth rehashes an index: reading every entry at random, it takes far longer a
  // byte than copying an array or adding a block.
  bool RehashesIndex() const { return Rehashes; }

private:
  template <class T> static double ElementBytes() { return std::is_same<T, bool>::value ? 0.125 : sizeof(T); }
  static std::size_t Bytes(std::size_t count, double elementBytes) {
    return static_cast<std::size_t>(static_cast<double>(count) * elementBytes) + 1;
  }
  void AddArray(std::size_t capacity, std::size_t needed, double elementBytes) {
    const std::size_t grown = needed > capacity ? std::max(needed, 2 * capacity) : capacity;
    AddReplaced(capacity, grown, elementBytes);
  }

  std::size_t Before = 0;       // every array before the growth, bytes
  std::size_t After = 0;        // every array after the growth, bytes
  std::size_t LargestFreed = 0; // the largest array replaced on the way, bytes
  bool Rehashes = false;
};

// The flat store of positions (sorted box cells, then the vehicle's normalised cell), each with
// its parent, and an open-addressing index over them.
#pragma once

#include "solver/Arena.h"
#include "solver/MemoryTally.h"

#include <cstdint>
#include <vector>

class TPositionStore {
public:
  static constexpr unsigned IdBits = 27; // of a slot of the index, the rest a part of the hash
  static constexpr std::size_t IndexablePositions = (std::size_t(1) << IdBits) - 2;

  // mostPositions: more than this (and IndexablePositions) the store never holds.
  explicit TPositionStore(std::size_t width, std::size_t mostPositions = IndexablePositions);

  std::size_t Size() const { return Parents.size(); }
  const TCellId* Key(std::size_t id) const { return &Keys[id * Width]; }
  std::uint32_t Parent(std::size_t id) const { return Parents[id]; }
  // The most bytes held at any moment of the next insertions, however many arrays grow; more
  // than any limit when they would take the store past its most positions.
  void Tally(TMemoryTally& tally, std::size_t more) const;
  // Adds the position unless known; false when it was known.
  bool Insert(const TCellId* key, std::uint32_t parent) {
    const std::size_t before = Size();
    return FindOrAdd(key, parent) == before;
  }
  // Starts fetching the index slot where the lookup of this position begins into the cache.
  void Prefetch(const TCellId* key) const { __builtin_prefetch(&Slots[Hash(key) & (Slots.size() - 1)]); }
  // The id of the position, added with this parent when it was not known.
  std::uint32_t FindOrAdd(const TCellId* key, std::uint32_t parent);
  // A shorter way to a known position has been found.
  void SetParent(std::uint32_t id, std::uint32_t parent) { Parents[id] = parent; }

private:
  bool IsKeyOf(const TCellId* key, std::uint32_t id) const;
  std::size_t Hash(const TCellId* key) const;
  void Grow();

  std::size_t Width; // box cells, then the normalised vehicle cell
  std::size_t MostPositions;
  std::vector<TCellId> Keys;
  std::vector<std::uint32_t> Parents;
  std::vector<std::uint32_t> Slots; // a part of the key's hash, then position id + 1; 0 when free
};

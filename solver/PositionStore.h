// The flat store of positions, each key packed (see KeyPacking.h) and each position with its
// parent, and an open-addressing index over them. A deadlocked position is kept by its key
// alone, so that it is recognised when met again and never searched.
#pragma once

#include "solver/Arena.h"
#include "solver/BlockArray.h"
#include "solver/KeyPacking.h"
#include "solver/MemoryTally.h"

#include <cstdint>
#include <vector>

class TPositionStore {
public:
  static constexpr unsigned IdBits = 27; // of a slot of the index, the rest a part of the hash
  static constexpr std::size_t IndexablePositions = (std::size_t(1) << IdBits) - 2;
  // What Find says of a position stored as a deadlock, and of one not stored.
  static constexpr std::uint32_t Deadlock = 0xFFFFFFFEu, Unknown = 0xFFFFFFFFu;

  // mostPositions: more than this (and IndexablePositions), deadlocks counted, it never holds.
  explicit TPositionStore(const TKeyPacking& packing, std::size_t mostPositions = IndexablePositions);

  // Positions with a parent, whose ids run from 0 in the order they were added.
  std::size_t Size() const { return Parents.Size(); }
  // Every position stored, deadlocks too.
  std::size_t Stored() const { return Size() + DeadlockKeys.Size(); }
  // Writes the position's key (Width() cells) into key.
  void Key(std::size_t id, TCellId* key) const { Packing.Unpack(Keys[id], key); }
  std::size_t Width() const { return Packing.Width(); }
  std::uint32_t Parent(std::size_t id) const { return *Parents[id]; }
  // The most bytes held at any moment of the next insertions, however many arrays grow; more
  // than any limit when they would take the store past its most positions.
  void Tally(TMemoryTally& tally, std::size_t more) const;
  // Starts fetching the index slot where the lookup of this position begins into the cache.
  void Prefetch(const TCellId* key);
  // The position's id, Deadlock, or Unknown: then Add or AddDeadlock may store it, before the
  // next lookup.
  std::uint32_t Find(const TCellId* key);
  // Stores the position last looked up and not found, with this parent; its id.
  std::uint32_t Add(std::uint32_t parent);
  // Stores the position last looked up and not found as a deadlock.
  void AddDeadlock();
  // The id of the position, added with this parent when it was not known.
  std::uint32_t FindOrAdd(const TCellId* key, std::uint32_t parent) {
    const std::uint32_t id = Find(key);
    return id == Unknown ? Add(parent) : id;
  }
  // A shorter way to a known position has been found.
  void SetParent(std::uint32_t id, std::uint32_t parent) { *Parents[id] = parent; }

private:
  std::size_t Hash(const std::uint8_t* packed) const;
  const std::uint8_t* PackedKeyOf(std::uint32_t slotId) const;
  void Grow();

  TKeyPacking Packing;
  std::size_t Bytes; // of a packed key
  std::size_t MostPositions;
  TBlockArray<std::uint8_t> Keys; // by id
  TBlockArray<std::uint32_t> Parents;
  TBlockArray<std::uint8_t> DeadlockKeys;
  // A part of the key's hash, then the position id + 1, or a deadlock counted down from the
  // top of the ids; 0 when free.
  std::vector<std::uint32_t> Slots;
  std::vector<std::uint8_t> Packed; // the key last looked up
  std::size_t FreeSlot = 0;         // where the key last looked up and not found goes
  std::uint32_t FreeTag = 0;        // and the part of its hash its slot holds
};

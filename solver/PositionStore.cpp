// The position store: packed keys side by side in two arrays, one for the positions searched and
// one for deadlocks, found again through one hash index with linear probing that doubles when
// three quarters full.
#include "solver/PositionStore.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t FirstSlotCount = 1u << 12; // index slots of an empty store
// The index doubles before more than this share of its slots is taken: probes pass taken slots
// by the part of the hash they hold, mostly in one cache line, so a full index costs little time
// and saves a third of its bytes against one kept half full.
constexpr std::size_t FullShare = 3, ShareOf = 4; // three quarters

bool TooFull(std::size_t positions, std::size_t slots) { return positions * ShareOf > slots * FullShare; }
// A slot holds the position's id + 1 in its low bits and a few bits of its key's hash above
// them, so that a probe passes most other positions without reading their keys. A deadlock's
// slot counts down from IdMask, so the two kinds meet only past IndexablePositions.
constexpr std::uint32_t IdMask = (1u << TPositionStore::IdBits) - 1;
constexpr unsigned TagBits = 32 - TPositionStore::IdBits;

std::uint32_t TagOf(std::size_t hash) {
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> (64 - TagBits))
         << TPositionStore::IdBits;
}

std::uint64_t Mixed(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 33);
}
} // namespace

TPositionStore::TPositionStore(const TKeyPacking& packing, std::size_t mostPositions)
    : Packing(packing), Bytes(packing.Bytes()), MostPositions(std::min(mostPositions, IndexablePositions)),
      Keys(Bytes), DeadlockKeys(Bytes), Slots(FirstSlotCount, 0), Packed(Bytes) {}

void TPositionStore::Tally(TMemoryTally& tally, std::size_t more) const {
  if (Stored() + more > MostPositions) tally.AddBeyondAnyLimit();
  // Either array may take every new position.
  Keys.Tally(tally, more);
  Parents.Tally(tally, more);
  DeadlockKeys.Tally(tally, more);
  const std::size_t slots = TooFull(Stored() + more + 1, Slots.size()) ? Slots.size() * 2 : Slots.size();
  tally.AddRehashedIndex(Slots.size(), slots, sizeof(std::uint32_t));
}

void TPositionStore::Prefetch(const TCellId* key) {
  Packing.Pack(key, Packed.data());
  __builtin_prefetch(&Slots[Hash(Packed.data()) & (Slots.size() - 1)]);
}

const std::uint8_t* TPositionStore::PackedKeyOf(std::uint32_t slotId) const {
  return slotId <= Size() ? Keys[slotId - 1] : DeadlockKeys[IdMask - slotId];
}

std::uint32_t TPositionStore::Find(const TCellId* key) {
  if (TooFull(Stored() + 1, Slots.size())) Grow();
  Packing.Pack(key, Packed.data());
  const std::size_t hash = Hash(Packed.data());
  const std::uint32_t tag = TagOf(hash);
  std::size_t slot = hash & (Slots.size() - 1);
  for (; Slots[slot] != 0; slot = (slot + 1) & (Slots.size() - 1)) {
    const std::uint32_t slotId = Slots[slot] & IdMask;
    if ((Slots[slot] & ~IdMask) != tag || std::memcmp(PackedKeyOf(slotId), Packed.data(), Bytes) != 0)
      continue;
    return slotId <= Size() ? slotId - 1 : Deadlock;
  }
  FreeSlot = slot;
  FreeTag = tag;
  return Unknown;
}

std::uint32_t TPositionStore::Add(std::uint32_t parent) {
  Slots[FreeSlot] = FreeTag | static_cast<std::uint32_t>(Size() + 1);
  std::copy(Packed.begin(), Packed.end(), Keys.Append());
  *Parents.Append() = parent;
  return static_cast<std::uint32_t>(Size() - 1);
}

void TPositionStore::AddDeadlock() {
  Slots[FreeSlot] = FreeTag | (IdMask - static_cast<std::uint32_t>(DeadlockKeys.Size()));
  std::copy(Packed.begin(), Packed.end(), DeadlockKeys.Append());
}

// Eight bytes at a time; the last word is padded with zeros.
std::size_t TPositionStore::Hash(const std::uint8_t* packed) const {
  std::uint64_t h = 0x9e3779b97f4a7c15ull ^ Bytes;
  for (std::size_t at = 0; at < Bytes; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, packed + at, std::min<std::size_t>(8, Bytes - at));
    h = (h ^ word) * 0x100000001b3ull;
    h ^= h >> 31;
  }
  return static_cast<std::size_t>(Mixed(h));
}

// The index is made anew from the keys, so the old one is let go first: the two are never held
// at once. The new index's slots are met in no order, so each is fetched into the cache some
// positions ahead of its turn: the hashes of the positions between wait in a ring.
void TPositionStore::Grow() {
  constexpr std::size_t Ahead = 16; // positions between a slot's fetch and its use
  const std::size_t slotCount = Slots.size() * 2;
  std::vector<std::uint32_t>().swap(Slots);
  std::vector<std::uint32_t> slots(slotCount, 0);
  const std::size_t mask = slots.size() - 1;
  const std::size_t stored = Stored();
  // The positions in turn, deadlocks after the others, by the id their slot holds.
  const auto slotIdOf = [&](std::size_t n) {
    return static_cast<std::uint32_t>(n < Size() ? n + 1 : IdMask - (n - Size()));
  };
  std::size_t ring[Ahead];
  const auto fetch = [&](std::size_t n) {
    ring[n % Ahead] = Hash(PackedKeyOf(slotIdOf(n)));
    __builtin_prefetch(&slots[ring[n % Ahead] & mask], 1);
  };
  for (std::size_t n = 0; n < std::min(Ahead, stored); ++n)
    fetch(n);
  for (std::size_t n = 0; n < stored; ++n) {
    const std::size_t hash = ring[n % Ahead];
    if (n + Ahead < stored) fetch(n + Ahead);
    std::size_t slot = hash & mask;
    while (slots[slot] != 0)
      slot = (slot + 1) & mask;
    slots[slot] = TagOf(hash) | slotIdOf(n);
  }
  Slots.swap(slots);
}

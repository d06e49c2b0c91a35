// The position store: keys side by side in one array, found again through a hash index with
// linear probing that doubles when half full.
#include "solver/PositionStore.h"

#include <algorithm>

namespace {
constexpr std::size_t FirstSlotCount = 1u << 12; // index slots of an empty store
// A slot holds the position's id + 1 in its low bits and a few bits of its key's hash above
// them, so that a probe passes most other positions without reading their keys.
constexpr std::uint32_t IdMask = (1u << TPositionStore::IdBits) - 1;
constexpr unsigned TagBits = 32 - TPositionStore::IdBits;

std::uint32_t TagOf(std::size_t hash) {
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> (64 - TagBits))
         << TPositionStore::IdBits;
}
} // namespace

TPositionStore::TPositionStore(std::size_t width, std::size_t mostPositions)
    : Width(width), MostPositions(std::min(mostPositions, IndexablePositions)), Slots(FirstSlotCount, 0) {}

void TPositionStore::Tally(TMemoryTally& tally, std::size_t more) const {
  if (Size() + more > MostPositions) tally.AddBeyondAnyLimit();
  tally.Add(Keys, more * Width);
  tally.Add(Parents, more);
  const std::size_t slots = (Size() + more) * 2 + 2 > Slots.size() ? Slots.size() * 2 : Slots.size();
  tally.AddReplaced(Slots.size(), slots, sizeof(std::uint32_t));
}

std::uint32_t TPositionStore::FindOrAdd(const TCellId* key, std::uint32_t parent) {
  if (Size() * 2 + 2 > Slots.size()) Grow();
  const std::size_t hash = Hash(key);
  const std::uint32_t tag = TagOf(hash);
  std::size_t slot = hash & (Slots.size() - 1);
  for (; Slots[slot] != 0; slot = (slot + 1) & (Slots.size() - 1))
    if ((Slots[slot] & ~IdMask) == tag && IsKeyOf(key, (Slots[slot] & IdMask) - 1))
      return (Slots[slot] & IdMask) - 1;
  Slots[slot] = tag | static_cast<std::uint32_t>(Size() + 1);
  Keys.insert(Keys.end(), key, key + Width);
  Parents.push_back(parent);
  return static_cast<std::uint32_t>(Size() - 1);
}

// The vehicle's cell first: positions met on one probe chain differ there most often, and one
// comparison is cheaper than a call to compare them all.
bool TPositionStore::IsKeyOf(const TCellId* key, std::uint32_t id) const {
  const TCellId* known = Key(id);
  return key[Width - 1] == known[Width - 1] && std::equal(key, key + Width - 1, known);
}

std::size_t TPositionStore::Hash(const TCellId* key) const {
  std::uint64_t h = 1469598103934665603ull;
  for (std::size_t i = 0; i < Width; ++i)
    h = (h ^ key[i]) * 1099511628211ull;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

// The new index's slots are met in no order, so each is fetched into the cache some positions
// ahead of its turn: the hashes of the positions between wait in a ring.
void TPositionStore::Grow() {
  constexpr std::size_t Ahead = 16; // positions between a slot's fetch and its use
  std::vector<std::uint32_t> slots(Slots.size() * 2, 0);
  const std::size_t mask = slots.size() - 1;
  std::size_t ring[Ahead];
  const auto fetch = [&](std::size_t id) {
    ring[id % Ahead] = Hash(Key(id));
    __builtin_prefetch(&slots[ring[id % Ahead] & mask], 1);
  };
  for (std::size_t id = 0; id < std::min(Ahead, Size()); ++id)
    fetch(id);
  for (std::uint32_t id = 0; id < Size(); ++id) {
    const std::size_t hash = ring[id % Ahead];
    if (id + Ahead < Size()) fetch(id + Ahead);
    std::size_t slot = hash & mask;
    while (slots[slot] != 0)
      slot = (slot + 1) & mask;
    slots[slot] = TagOf(hash) | (id + 1);
  }
  Slots.swap(slots);
}

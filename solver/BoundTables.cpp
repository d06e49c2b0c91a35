// Choosing each new position's table, within the bytes left.
#include "solver/BoundTables.h"

#include <cstdint>

namespace {
// A position's table is kept in two bytes. Past this many tables a child takes its parent's,
// whose walls are a part of its own: its bound is as true, only less tight.
constexpr std::size_t MostTables = 0xFFFF;
} // namespace

void TBoundTables::AddStart(const TCellId* start) {
  std::size_t anyBytes = SIZE_MAX; // no limit
  *TableOf.Append() = static_cast<std::uint16_t>(Bound.TableFor(Pushes.FrozenIn(start), anyBytes));
}

std::uint32_t TBoundTables::ChildTable(const TChildPush& child, std::size_t i, std::uint32_t parent) {
  if (!child.FrozeBox) return *TableOf[parent];
  std::size_t noBytes = 0;
  const bool full = Bound.TableCount() >= MostTables;
  const std::uint32_t table = Bound.TableFor(Pushes.ChildFrozen(i), full ? noBytes : BytesLeft);
  OutOfBytes = OutOfBytes || (table == TLowerBound::NoTable && !full);
  return table == TLowerBound::NoTable ? *TableOf[parent] : table;
}

bool TBoundTables::StartExpansion(std::size_t bytesLeft) {
  BytesLeft = bytesLeft;
  const bool fitted = !OutOfBytes;
  OutOfBytes = false;
  return fitted;
}

void TBoundTables::Tally(TMemoryTally& tally, std::size_t more) const {
  TableOf.Tally(tally, more);
  tally.AddReplaced(Bound.Bytes(), Bound.Bytes(), 1);
}

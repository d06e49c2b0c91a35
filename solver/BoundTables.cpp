// Choosing each new position's table, within the bytes left.
#include "solver/BoundTables.h"

#include <cstdint>

void TBoundTables::AddStart(const TCellId* start) {
  std::size_t anyBytes = SIZE_MAX; // no limit
  TableOf.push_back(Bound.TableFor(Pushes.FrozenIn(start), anyBytes));
}

std::uint32_t TBoundTables::ChildTable(const TChildPush& child, std::size_t i, std::uint32_t parent) {
  const std::uint32_t table =
      child.FrozeBox ? Bound.TableFor(Pushes.ChildFrozen(i), BytesLeft) : TableOf[parent];
  OutOfBytes = OutOfBytes || table == TLowerBound::NoTable;
  return table == TLowerBound::NoTable ? TableOf[parent] : table;
}

bool TBoundTables::StartExpansion(std::size_t bytesLeft) {
  BytesLeft = bytesLeft;
  const bool fitted = !OutOfBytes;
  OutOfBytes = false;
  return fitted;
}

void TBoundTables::Tally(TMemoryTally& tally, std::size_t more) const {
  tally.Add(TableOf, more);
  tally.AddReplaced(Bound.Bytes(), Bound.Bytes(), 1);
}

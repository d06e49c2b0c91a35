// Each stored position's table for the lower bound, the one of the boxes frozen on its targets,
// kept by a search beside its other arrays by position.
#pragma once

#include "solver/BlockArray.h"
#include "solver/LowerBound.h"
#include "solver/MemoryTally.h"
#include "solver/PushGenerator.h"

#include <cstdint>
#include <vector>

class TBoundTables {
public:
  TBoundTables(TLowerBound& bound, TPushGenerator& pushes) : Bound(bound), Pushes(pushes) {}

  // The start position's table, made whatever the memory limit, as the table of no frozen boxes
  // is.
  void AddStart(const TCellId* start);
  // A new child's table: its parent's unless its push froze the box. A new table must fit in
  // the bytes left for the expansion under way; when it does not, the parent's weaker one does,
  // and StartExpansion tells the search to stop after this expansion. Past MostTables the
  // parent's does too, and the search goes on.
  std::uint32_t ChildTable(const TChildPush& child, std::size_t i, std::uint32_t parent);
  // The table of the position stored next.
  void Add(std::uint32_t table) { *TableOf.Append() = static_cast<std::uint16_t>(table); }

  std::uint32_t operator[](std::uint32_t position) const { return *TableOf[position]; }

  // Before each expansion: the bytes new tables may take, or false when a table did not fit in
  // the last expansion's.
  bool StartExpansion(std::size_t bytesLeft);
  void Tally(TMemoryTally& tally, std::size_t more) const;

private:
  TLowerBound& Bound;
  TPushGenerator& Pushes;
  TBlockArray<std::uint16_t> TableOf; // by position
  std::size_t BytesLeft = 0;
  bool OutOfBytes = false;
};

// A position's key (sorted box cells, then the vehicle's normalised cell) in few bytes for the
// store: the boxes as one bit for each cell a box may stand on, then the vehicle's cell, when that
// is shorter than the cells one by one; one byte a cell when the arena has few enough cells.
#pragma once

#include "solver/Arena.h"

#include <cstdint>
#include <vector>

class TKeyPacking {
public:
  // boxCells: by cell, whether a box of any position to be packed may stand there. bitsets: the
  // boxes may be packed as bits; else, and when bits are no shorter, the cells are listed.
  TKeyPacking(std::size_t cellCount, std::size_t boxCount, const std::vector<bool>& boxCells, bool bitsets);

  std::size_t Bytes() const { return KeyBytes; }     // of a packed key
  std::size_t Width() const { return BoxCount + 1; } // cells of a key
  bool PacksBits() const { return Bits; }
  void Pack(const TCellId* key, std::uint8_t* packed) const;
  void Unpack(const std::uint8_t* packed, TCellId* key) const;

private:
  void PutCell(TCellId cell, std::uint8_t* packed) const;
  TCellId CellAt(const std::uint8_t* packed) const;

  std::size_t BoxCount;
  std::size_t CellBytes;            // of one cell: 1 when the arena has at most 256 cells, else 2
  bool Bits;                        // the boxes as bits, else as cells
  std::size_t BitBytes = 0;         // of the boxes' bits
  std::vector<std::uint16_t> BitOf; // by cell: its bit among the boxes' bits
  std::vector<TCellId> CellOfBit;   // the cells a box may stand on, in cell order
  std::size_t KeyBytes;
};

// The packing of the positions reached from the start by pushes.
TKeyPacking KeyPackingFor(const TArena& arena, const std::vector<TCellId>& start, bool bitsets);

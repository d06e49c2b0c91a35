// Packing keys: a key's boxes are sorted by cell and the bits follow the cells' order, so the
// boxes come back sorted from their bits.
#include "solver/KeyPacking.h"

#include <algorithm>

TKeyPacking::TKeyPacking(std::size_t cellCount, std::size_t boxCount, const std::vector<bool>& boxCells,
                         bool bitsets)
    : BoxCount(boxCount), CellBytes(bitsets && cellCount <= 256 ? 1 : 2), BitOf(cellCount, 0) {
  for (std::size_t cell = 0; cell < cellCount; ++cell)
    if (boxCells[cell]) {
      BitOf[cell] = static_cast<std::uint16_t>(CellOfBit.size());
      CellOfBit.push_back(static_cast<TCellId>(cell));
    }
  BitBytes = (CellOfBit.size() + 7) / 8;
  Bits = bitsets && BitBytes < BoxCount * CellBytes;
  KeyBytes = (Bits ? BitBytes : BoxCount * CellBytes) + CellBytes;
}

void TKeyPacking::PutCell(TCellId cell, std::uint8_t* packed) const {
  packed[0] = static_cast<std::uint8_t>(cell);
  if (CellBytes == 2) packed[1] = static_cast<std::uint8_t>(cell >> 8);
}

TCellId TKeyPacking::CellAt(const std::uint8_t* packed) const {
  return static_cast<TCellId>(CellBytes == 2 ? packed[0] | packed[1] << 8 : packed[0]);
}

void TKeyPacking::Pack(const TCellId* key, std::uint8_t* packed) const {
  if (!Bits) {
    for (std::size_t b = 0; b <= BoxCount; ++b)
      PutCell(key[b], packed + b * CellBytes);
    return;
  }
  std::fill(packed, packed + BitBytes, std::uint8_t(0));
  for (std::size_t b = 0; b < BoxCount; ++b) {
    const unsigned bit = BitOf[key[b]];
    packed[bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
  }
  PutCell(key[BoxCount], packed + BitBytes);
}

void TKeyPacking::Unpack(const std::uint8_t* packed, TCellId* key) const {
  if (!Bits) {
    for (std::size_t b = 0; b <= BoxCount; ++b)
      key[b] = CellAt(packed + b * CellBytes);
    return;
  }
  std::size_t box = 0;
  for (std::size_t byte = 0; byte < BitBytes; ++byte)
    for (unsigned bits = packed[byte]; bits != 0; bits &= bits - 1)
      key[box++] = CellOfBit[byte * 8 + static_cast<unsigned>(__builtin_ctz(bits))];
  key[BoxCount] = CellAt(packed + BitBytes);
}

// A push never takes a box onto a dead cell, so past the start the boxes stand on live cells.
TKeyPacking KeyPackingFor(const TArena& arena, const std::vector<TCellId>& start, bool bitsets) {
  std::vector<bool> boxCells = arena.Live;
  for (std::size_t b = 0; b + 1 < start.size(); ++b)
    boxCells[start[b]] = true;
  return TKeyPacking(arena.Size(), start.size() - 1, boxCells, bitsets);
}

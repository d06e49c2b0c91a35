// One position laid out on the arena: which cells hold boxes, and where the vehicle can walk
// without pushing.
#pragma once

#include "solver/Arena.h"

#include <cstdint>
#include <vector>

class TPositionBoard {
public:
  TPositionBoard(const TArena& arena, std::size_t boxCount);

  // Marks the cells the vehicle reaches from start without pushing; returns the smallest, the
  // vehicle's normalised cell.
  TCellId Flood(TCellId start);
  bool Reached(TCellId cell) const { return Seen[cell] == Stamp; }
  // After a flood: numbers the free areas the vehicle cannot reach, each shut off by boxes, in
  // the order of their smallest cells; areaOf[cell] is its area's number, -1 for a cell in none.
  // Returns how many areas there are.
  int NumberUnreachedAreas(std::vector<int>& areaOf);
  // After a flood: how many such areas there are. Every one the vehicle must still enter splits
  // the work into steps, so fewer is easier.
  int UnreachedAreas() { return NumberUnreachedAreas(AreaOf); }

  // Whether the free cells around a cell stay connected to each other through the eight cells
  // around it: then blocking the cell cuts no way between any two cells of its region.
  bool IsPassableAround(TCellId cell) const;

  void PlaceBoxes(const TCellId* boxes, bool on);
  void MoveBox(TCellId from, TCellId to) {
    Occupied[from] = false;
    Occupied[to] = true;
  }
  void TakeBox(TCellId cell) { Occupied[cell] = false; }
  void PutBox(TCellId cell) { Occupied[cell] = true; }
  bool HasBox(TCellId cell) const { return Occupied[cell] != 0; }
  bool AllOnTargets(const TCellId* boxes) const;

  const TArena& Arena;
  std::size_t BoxCount;

private:
  std::vector<std::uint8_t> Occupied;
  std::vector<std::uint32_t> Seen; // Stamp: reached by the last flood
  std::uint32_t Stamp = 0;
  std::vector<TCellId> FloodStack; // a place for every cell: each goes on it once a flood
  std::vector<int> AreaOf;         // the area count's numbers
};

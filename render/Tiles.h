// The board's cells: floor, target, wall, box and box on target, and the whole board with a box
// in the middle of a push. Tile frame: origin at the cell's centre on the floor (y = 0), world
// units, a cell 10 wide. Each routine leaves the model-view matrix as it found it.
#pragma once

#include "game/GameState.h"
#include "render/Textures.h"

// A 10 by 10 square at y = 0 facing up: slot 2 (floor) or slot 4 (target).
void DrawFloorTile(const TTextureSlots& slots);
void DrawTargetTile(const TTextureSlots& slots);
// A floor square and over it a 10-unit block of slot 1 without a bottom.
void DrawWallTile(const TTextureSlots& slots);
// A 6-unit block of slot 3 standing on y = 0, without a bottom.
void DrawBox(const TTextureSlots& slots);
void DrawBoxOnTarget(const TTextureSlots& slots);
// All 400 cells in world coordinates, lines (Y) outer, columns (X) inner. A box that is sliding
// is drawn at its current position and its destination cell as if the box were not there yet.
void DrawBoard(const TBoard& board, const TBoxSlide& slide, const TTextureSlots& slots);

// The prototype's only shape: the 2 x 2 x 2 cube with one flat colour per face, unlit and
// untextured, and the tiles and vehicle built from it.
#pragma once

#include "game/GameState.h"

// All six faces in one GL_QUADS pair, in the order +X, -X, +Y, -Y, +Z, -Z, wound clockwise
// seen from outside.
void DrawFlatCube();

void DrawFlatFloorSlab();
void DrawFlatWallBlock();
void DrawFlatBox();
void DrawFlatTargetBlock();
// The vehicle in its own frame: a head block over a body block.
void DrawFlatVehicle();
// One cell's drawing by its code, at the cell's centre.
void DrawFlatCell(char code);

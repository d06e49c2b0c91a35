// Drawing one whole frame of the game from its state. Reads, never writes.
#pragma once

#include "game/GameState.h"
#include "render/Textures.h"

// The control panel's rotation sliders, whole degrees -180..180.
struct TViewSliders {
  float ViewX = 0;    // whole scene about world X
  float ViewY = 0;    // whole scene about world Y
  float ViewZ = 0;    // whole scene about world Z
  float VehicleX = 0; // vehicle model about its own X
  float VehicleY = 0; // vehicle model about its own Y
  float VehicleZ = 0; // vehicle model about its own Z
};

// Clears and draws the scene for a drawing panel of the given size in pixels; the caller then
// flushes and shows the frame.
void DrawFrame(const TGameState& game, const TTextureSlots& textures, const TViewSliders& sliders,
               int panelWidth, int panelHeight);

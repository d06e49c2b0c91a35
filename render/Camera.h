// The chase camera in the projection matrix: perspective, look-at toward the vehicle and the
// control panel's three view rotations. Lighting, which uses the model-view matrix alone, is
// thus computed in world coordinates.
#pragma once

#include "Frame.h"

// Leaves the projection matrix selected; the panel must be at least one pixel high.
void SetCamera(const TGameState& game, const TViewSliders& sliders, int panelWidth, int panelHeight);

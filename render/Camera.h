// The start of every frame: the clear, then the chase camera in the projection matrix: perspective, look-at
// toward the vehicle and the control panel's three view rotations. Lighting, which uses the model-view matrix
// alone, is thus computed in world coordinates.
#pragma once

#include "render/Frame.h"

// Clears the picture and, for a panel at least one pixel high, sets the camera and selects the
// identity model-view matrix: the world frame. A panel of zero height has no aspect ratio, so
// its frame is only cleared and the result is false: nothing more is to be drawn.
bool BeginFrame(const TGameState& game, const TViewSliders& sliders, int panelWidth, int panelHeight);

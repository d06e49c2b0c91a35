// The player's vehicle. Model frame: Y up, ground at y = 0, facing +Z; +X is the vehicle's left
// and -X its right; the origin lies on the ground midway between the axles. Extent -5..5 in X and
// Z, 0..10 in Y, before the frame's scaling.
#pragma once

#include "render/Textures.h"

// Wheel spin angles in degrees, the right (-X) side first. Leaves the matrix as found and slot 6
// bound.
void DrawVehicle(const TTextureSlots& slots, float rightAngle, float leftAngle);
// The roof frustum on the cabin, from y = 6 to its flat top at y = 10, in model units.
void DrawCabinRoof(const TTextureSlots& slots);
// A unit fender: an open prism of trapezoid section (x -1..1 at y = 0, -0.6..0.6 at y = 1)
// along Z from -1 to 1, with double-sided slopes and a one-sided top.
void DrawFender(const TTextureSlots& slots);

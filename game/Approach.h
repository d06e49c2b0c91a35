// The two easing steps: each moves an animated value 1/divisor of the remaining way toward
// its target and tells whether it was still far before the step.
#pragma once

#include "game/Point3D.h"

// Far means a squared distance above 0.5 before the step. Bit-identical points do not move.
bool Approach(TPoint3D& current, const TPoint3D& target, float divisor);

// Far means an absolute difference above 0.5 before the step. Equal values, or a NaN on either
// side, do not move; a step too small to change the float arrives at the target.
bool ApproachValue(float& current, float target, float divisor);

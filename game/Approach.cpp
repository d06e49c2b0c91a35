// Easing steps toward a target, one call per tick.
#include "game/Approach.h"

#include <cmath>

namespace {
constexpr double FarThresholdSquared = 0.5; // squared world units
constexpr float FarThreshold = 0.5f;        // degrees or units
} // namespace

bool Approach(TPoint3D& current, const TPoint3D& target, float divisor) {
  if (!(current != target)) return false;
  const TPoint3D remaining = target - current;
  const bool far = LengthSquared(remaining) > FarThresholdSquared;
  current += remaining / divisor;
  return far;
}

bool ApproachValue(float& current, float target, float divisor) {
  if (current == target || std::isnan(current) || std::isnan(target)) return false;
  const float remaining = static_cast<float>(double(target) - current);
  const bool far = std::fabs(remaining) > FarThreshold;
  const float next = static_cast<float>(double(remaining) / divisor + current);
  // Where floats are coarser than the step (a heading after some 186000 quarter turns one way),
  // the step rounds back to the start; arriving beats stalling one spacing short forever.
  current = next == current ? target : next;
  return far;
}

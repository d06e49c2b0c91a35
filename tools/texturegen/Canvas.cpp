// Colour arithmetic and shape helpers of the texture painters.
#include "tools/texturegen/Canvas.h"

#include <algorithm>
#include <cmath>

// Works channel by channel without clamping, so sums and products may leave 0..1; the shape
// helpers below turn distances into the weights that Mix takes.
TColour operator+(TColour a, TColour b) { return {a.R + b.R, a.G + b.G, a.B + b.B}; }
TColour operator*(TColour a, float k) { return {a.R * k, a.G * k, a.B * k}; }
TColour operator*(TColour a, TColour b) { return {a.R * b.R, a.G * b.G, a.B * b.B}; }
TColour Mix(TColour a, TColour b, float k) { return a * (1 - k) + b * k; }

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// The edges must differ, as their distance is the divisor. From 0 to 2, v = 0.5 gives t = 0.25 and
// a result of about 0.156.
float SmoothStep(float edge0, float edge1, float v) {
  const float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

float RoundedRectDistance(float x, float y, float left, float top, float right, float bottom, float radius) {
  const float cx = (left + right) / 2, cy = (top + bottom) / 2;
  const float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
  const float dx = std::fabs(x - cx) - hx, dy = std::fabs(y - cy) - hy;
  const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
  return outside + std::min(std::max(dx, dy), 0.0f) - radius;
}

// The edge fades over one pixel: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float signedDistance) { return Clamp01(0.5f - signedDistance); }

// Hash-based value noise with smooth interpolation.
#include "tools/texturegen/Noise.h"

#include "tools/texturegen/Canvas.h"

#include <cmath>

// Mixes coordinates and seed into repeatable values that ValueNoise blends between lattice corners
// and FractalNoise sums over ever finer lattices.
float Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u ^ std::uint32_t(x) * 0x85EBCA6Bu ^ std::uint32_t(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

float ValueNoise(float x, float y, float cell, float period, std::uint32_t seed) {
  const int cells = std::max(1, int(std::lround(period / cell)));
  const float gx = x / cell, gy = y / cell;
  const int x0 = int(std::floor(gx)), y0 = int(std::floor(gy));
  const float fx = SmoothStep(0, 1, gx - x0), fy = SmoothStep(0, 1, gy - y0);
  auto corner = [&](int cx, int cy) {
    // The second % brings negative indices into range: with 8 cells, -1 becomes 7 and 8 becomes 0,
    // so opposite borders share corners.
    return Hash01(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, seed);
  };
  const float top = corner(x0, y0) * (1 - fx) + corner(x0 + 1, y0) * fx;
  const float bottom = corner(x0, y0 + 1) * (1 - fx) + corner(x0 + 1, y0 + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

float FractalNoise(float x, float y, float cell, int octaves, std::uint32_t seed) {
  float sum = 0, weight = 1, total = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    // Each octave has its own seed, so the layers do not repeat one pattern.
    sum += ValueNoise(x, y, cell, PictureSize, seed + octave) * weight;
    total += weight;
    weight *= 0.5f;
    cell = std::max(1.0f, cell / 2);
  }
  // Dividing by the weights' sum, 1.75 for three octaves, keeps the result in 0..1. At least one
  // octave is needed.
  return sum / total;
}

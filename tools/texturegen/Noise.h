// Deterministic value noise that tiles over the picture, so textures repeat without seams and
// every build writes the same bytes.
#pragma once

#include <cstdint>

// A pseudo-random value in 0..1 for integer coordinates and a seed.
float Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed);
// Smooth noise in 0..1 at (x, y) in pixels, with lattice cells `cell` pixels wide; the lattice
// wraps every `period` pixels (a multiple of cell).
float ValueNoise(float x, float y, float cell, float period, std::uint32_t seed);
// Several octaves of ValueNoise, halving the cell each time; result in 0..1.
float FractalNoise(float x, float y, float cell, int octaves, std::uint32_t seed);

// A square picture of RGB floats (0..1, as stored) that the texture painters draw into. Coordinates: x to
// the right, y downward from the top row, in pixels; the bitmap writer turns it bottom-up.
#pragma once

#include <vector>

struct TColour {
  float R = 0, G = 0, B = 0; // 0..1
};

TColour operator+(TColour a, TColour b);
TColour operator*(TColour a, float k);
TColour operator*(TColour a, TColour b);
// a where k = 0, b where k = 1.
TColour Mix(TColour a, TColour b, float k);

constexpr int PictureSize = 128; // pixels on each side, a power of two as OpenGL 1.1 needs

class TCanvas {
public:
  TCanvas() : Pixels(PictureSize * PictureSize) {}
  TColour& At(int x, int y) { return Pixels[y * PictureSize + x]; }
  const TColour& At(int x, int y) const { return Pixels[y * PictureSize + x]; }
  // Calls paint(x, y, pixel) for every pixel; x and y are the pixel centre's coordinates.
  template <typename TPaint> void ForEach(TPaint paint) {
    for (int y = 0; y < PictureSize; ++y)
      for (int x = 0; x < PictureSize; ++x)
        paint(x + 0.5f, y + 0.5f, At(x, y));
  }

private:
  std::vector<TColour> Pixels;
};

float Clamp01(float v);
float SmoothStep(float edge0, float edge1, float v);
// Signed distance from (x, y) to a rectangle with rounded corners, negative inside.
float RoundedRectDistance(float x, float y, float left, float top, float right, float bottom, float radius);
// Anti-aliased coverage of a shape from its signed distance: 1 inside, 0 outside.
float Coverage(float signedDistance);

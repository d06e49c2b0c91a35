// Painters of the board's pictures: brick wall, stone floor, wooden crate and target marking.
#include "tools/texturegen/Noise.h"
#include "tools/texturegen/Pictures.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float BrickHeight = 16; // pixels per course, mortar included
constexpr float BrickLength = 32; // pixels per brick, mortar included
constexpr float Mortar = 2;       // pixels
constexpr float SlabSize = 64;    // pixels: two by two floor slabs per cell
constexpr float Grout = 2.5f;     // pixels
constexpr float CrateFrame = 17;  // pixels: width of the boards round the crate's face

// Light from the upper left: edges facing it brighter, the others darker.
float Bevel(float fromLeft, float fromTop, float fromRight, float fromBottom, float width) {
  const float lit = (1 - SmoothStep(0, width, std::min(fromLeft, fromTop)));
  const float shade = (1 - SmoothStep(0, width, std::min(fromRight, fromBottom)));
  return 1 + 0.18f * lit - 0.22f * shade;
}

// Wood of a board whose grain runs along `along`; `across` counts pixels across the grain.
TColour WoodAt(float along, float across, float boardSeed) {
  const TColour light{0.80f, 0.60f, 0.36f}, dark{0.52f, 0.34f, 0.17f};
  const float warp = FractalNoise(along * 0.25f, across * 2.0f + boardSeed * 37, 16, 3, 41) * 6;
  const float grain = 0.5f + 0.5f * std::sin((across + warp) * 1.7f + boardSeed * 5);
  const float fibre = FractalNoise(along * 0.5f + boardSeed * 13, across * 4, 4, 2, 43);
  const float tone = 0.85f + 0.3f * Hash01(int(boardSeed * 7), 3, 47);
  return Mix(light, dark, 0.35f * grain + 0.35f * fibre) * tone;
}

TColour FloorAt(float x, float y) {
  const int slabX = int(x / SlabSize), slabY = int(y / SlabSize);
  const float lx = std::fmod(x, SlabSize), ly = std::fmod(y, SlabSize);
  const float edge = std::min({lx, ly, SlabSize - lx, SlabSize - ly});
  const TColour stone{0.70f, 0.67f, 0.61f}, grout{0.33f, 0.31f, 0.29f};
  const float mottle = FractalNoise(x, y, 32, 5, 11);
  const float tint = 0.92f + 0.14f * Hash01(slabX, slabY, 13);
  const float speck = Hash01(int(x), int(y), 17) > 0.97f ? 0.85f : 1.0f;
  TColour slab = Mix(stone, TColour{0.58f, 0.57f, 0.55f}, mottle) * (tint * speck);
  slab =
      slab * Bevel(lx - Grout / 2, ly - Grout / 2, SlabSize - lx - Grout / 2, SlabSize - ly - Grout / 2, 3);
  return Mix(grout, slab, SmoothStep(Grout / 2 - 0.5f, Grout / 2 + 0.5f, edge));
}
} // namespace

TCanvas PaintWall() {
  TCanvas canvas;
  const TColour mortar{0.74f, 0.71f, 0.64f};
  canvas.ForEach([&](float x, float y, TColour& pixel) {
    const int course = int(y / BrickHeight);
    const float shift = (course % 2) * BrickLength / 2;
    const float bx = std::fmod(x + shift, BrickLength), by = std::fmod(y, BrickHeight);
    const int brick = int((x + shift) / BrickLength) % int(PictureSize / BrickLength);
    const float hue = Hash01(brick, course, 3);
    TColour base = Mix(TColour{0.70f, 0.30f, 0.20f}, TColour{0.55f, 0.24f, 0.17f}, hue);
    if (Hash01(brick, course, 5) > 0.8f) base = Mix(base, TColour{0.45f, 0.30f, 0.24f}, 0.6f);
    const float grit = FractalNoise(x, y, 8, 3, 7);
    const float pits = FractalNoise(x, y, 16, 2, 9) > 0.68f ? 0.82f : 1.0f;
    TColour face = base * ((0.8f + 0.35f * grit) * pits);
    face = face * Bevel(bx - Mortar, by - Mortar, BrickLength - bx, BrickHeight - by, 2.5f);
    const float inBrick = std::min({bx - Mortar, by - Mortar, BrickLength - bx, BrickHeight - by});
    const TColour joint = mortar * (0.85f + 0.2f * FractalNoise(x, y, 4, 2, 19));
    pixel = Mix(joint, face, SmoothStep(-0.5f, 0.5f, inBrick));
  });
  return canvas;
}

TCanvas PaintFloor() {
  TCanvas canvas;
  canvas.ForEach([](float x, float y, TColour& pixel) { pixel = FloorAt(x, y); });
  return canvas;
}

// A square frame of boards round the face, vertical boards inside and a diagonal brace from
// the lower left to the upper right, with a nail at each corner of the frame.
TCanvas PaintCrate() {
  TCanvas canvas;
  const float inner = PictureSize - CrateFrame;
  canvas.ForEach([&](float x, float y, TColour& pixel) {
    const float fromEdge = std::min({x, y, PictureSize - x, PictureSize - y});
    TColour wood;
    float seam = 1;
    if (fromEdge < CrateFrame) {
      // Mitred corners: the nearer edge decides whether the board runs across or up.
      const bool horizontal = std::min(y, PictureSize - y) <= std::min(x, PictureSize - x);
      const float across = horizontal ? y : x;
      wood = WoodAt(horizontal ? x : y, across, horizontal ? (y < 64 ? 1.0f : 2.0f) : (x < 64 ? 3.0f : 4.0f));
      seam = Bevel(fromEdge, fromEdge, CrateFrame - fromEdge, CrateFrame - fromEdge, 2);
      wood = wood * 1.06f;
    } else {
      // The brace: a band along the diagonal y = 128 - x.
      const float diagonal = (x + y - PictureSize) / std::sqrt(2.0f);
      const float braceHalf = 9;
      if (std::fabs(diagonal) < braceHalf) {
        const float along = (x - y) / std::sqrt(2.0f);
        wood = WoodAt(along, diagonal + 50, 5) * 1.04f;
        seam = 1 - 0.35f * (1 - SmoothStep(0, 2, braceHalf - std::fabs(diagonal)));
      } else {
        const float boardWidth = (inner - CrateFrame) / 3;
        const float local = std::fmod(x - CrateFrame, boardWidth);
        wood = WoodAt(y, x, 6 + int((x - CrateFrame) / boardWidth)) * 0.9f;
        seam = Bevel(local, 10, boardWidth - local, 10, 2.5f);
        // Shadow cast by the brace onto the boards below it.
        if (diagonal > 0 && diagonal < braceHalf + 4)
          seam *= 0.7f + 0.3f * SmoothStep(braceHalf, braceHalf + 4, diagonal);
      }
      // Shadow of the frame on the inner boards.
      const float depth = fromEdge - CrateFrame;
      seam *= 0.65f + 0.35f * SmoothStep(0, 5, depth);
    }
    pixel = wood * seam;
    for (float nx : {CrateFrame / 2, PictureSize - CrateFrame / 2})
      for (float ny : {CrateFrame / 2, PictureSize - CrateFrame / 2}) {
        const float d = std::hypot(x - nx, y - ny);
        if (d < 3.2f) {
          const float highlight = std::max(0.0f, 1 - std::hypot(x - nx + 1, y - ny + 1) / 2);
          pixel = Mix(pixel, TColour{0.25f, 0.24f, 0.23f} + TColour{0.5f, 0.5f, 0.5f} * highlight,
                      Coverage(d - 2.7f));
        }
      }
  });
  return canvas;
}

// A painted ring with a solid centre on the floor stone, worn where feet and boxes rub it.
TCanvas PaintTarget() {
  TCanvas canvas;
  const float centre = PictureSize / 2;
  const TColour yellow{0.98f, 0.74f, 0.10f}, red{0.86f, 0.16f, 0.10f};
  canvas.ForEach([&](float x, float y, TColour& pixel) {
    pixel = FloorAt(x, y);
    const float r = std::hypot(x - centre, y - centre);
    const float wear = SmoothStep(0.25f, 0.55f, FractalNoise(x, y, 16, 4, 23));
    const float ring = Coverage(std::fabs(r - 42) - 8);
    const float dot = Coverage(r - 15);
    // Four ticks pointing at the centre from the ring.
    const float ax = std::fabs(x - centre), ay = std::fabs(y - centre);
    const float tick = (ax < 3.5f && ay > 22 && ay < 34) || (ay < 3.5f && ax > 22 && ax < 34) ? 1.0f : 0.0f;
    const float paint = 0.9f * (0.55f + 0.45f * wear);
    pixel = Mix(pixel, yellow * (0.9f + 0.15f * wear), std::max(ring, tick) * paint);
    pixel = Mix(pixel, red * (0.9f + 0.15f * wear), dot * paint);
  });
  return canvas;
}

// Painters of the vehicle's pictures: tyre, body paint, cabin back, hood front and sides, lamp
// glass, chrome bumper and the roof's window panels. All panels share one paint.
#include "tools/texturegen/Noise.h"
#include "tools/texturegen/Pictures.h"

#include <algorithm>
#include <cmath>

namespace {
const TColour Rubber{0.20f, 0.20f, 0.21f};
const TColour Black{0.04f, 0.04f, 0.05f};

// Tinted glass lit from the sky above, with a diagonal streak of reflected light.
TColour GlassAt(float x, float y, float top, float bottom) {
  const float height = Clamp01((y - top) / (bottom - top));
  TColour glass = Mix(TColour{0.50f, 0.62f, 0.74f}, TColour{0.10f, 0.13f, 0.18f}, std::sqrt(height));
  const float streak = x * 0.8f + y;
  const float band = Coverage(std::fabs(std::fmod(streak + 400, 90.0f) - 30) - 7) * 0.35f +
                     Coverage(std::fabs(std::fmod(streak + 400, 90.0f) - 45) - 2) * 0.25f;
  return glass + TColour{0.9f, 0.95f, 1.0f} * band;
}

// Chrome: a sky gradient above a dark horizon line and the ground's warm reflection below.
TColour ChromeAt(float x, float v) {
  const float streak = (FractalNoise(x * 0.1f, v * 40, 8, 2, 61) - 0.5f) * 0.06f;
  TColour c;
  if (v < 0.52f)
    c = Mix(TColour{0.96f, 0.97f, 1.0f}, TColour{0.55f, 0.62f, 0.72f}, SmoothStep(0, 0.52f, v));
  else
    c = Mix(TColour{0.20f, 0.19f, 0.20f}, TColour{0.70f, 0.64f, 0.56f}, SmoothStep(0.52f, 1, v));
  return c + TColour{streak, streak, streak};
}

// A 3 by 5 block font for the number plate.
bool GlyphPixel(char glyph, int column, int row) {
  static const char* const rowsC[5] = {"###", "#..", "#..", "#..", "###"};
  static const char* const rowsR[5] = {"##.", "#.#", "##.", "#.#", "#.#"};
  static const char* const rows3[5] = {"###", "..#", ".##", "..#", "###"};
  static const char* const rowsD[5] = {"##.", "#.#", "#.#", "#.#", "##."};
  const char* const* rows = glyph == 'C' ? rowsC : glyph == 'R' ? rowsR : glyph == '3' ? rows3 : rowsD;
  return rows[row][column] == '#';
}

float PlateText(float x, float y, float left, float top, float scale) {
  const char text[] = "CR3D";
  for (int i = 0; i < 4; ++i) {
    const float gx = (x - left - i * 4 * scale) / scale, gy = (y - top) / scale;
    if (gx >= 0 && gx < 3 && gy >= 0 && gy < 5 && GlyphPixel(text[i], int(gx), int(gy))) return 1;
  }
  return 0;
}

// A rounded lamp with a bright core inside a dark rim.
TColour TailLight(TColour under, float x, float y, float left, float top, float right, float bottom) {
  const float d = RoundedRectDistance(x, y, left, top, right, bottom, 3);
  const float cx = (left + right) / 2, cy = (top + bottom) / 2;
  const float glow = 1 - Clamp01(std::hypot((x - cx) / (right - left), (y - cy) / (bottom - top)) * 1.6f);
  const TColour lamp = Mix(TColour{0.55f, 0.04f, 0.04f}, TColour{1.0f, 0.45f, 0.35f}, glow);
  return Mix(Mix(under, Black, Coverage(d - 1.2f)), lamp, Coverage(d + 1.2f));
}
// A glass window with rounded corners set into the paint under it, framed by a dark seal.
TColour WithWindow(TColour under, float x, float y, float left, float top, float right, float bottom,
                   float radius) {
  const float window = RoundedRectDistance(x, y, left, top, right, bottom, radius);
  const TColour sealed = Mix(under, Black, Coverage(window - 2.5f));
  return Mix(sealed, GlassAt(x, y, top, bottom), Coverage(window + 1));
}
} // namespace

// Deep blue metallic paint: lighter toward the top, fine flakes, and darker seams at the panel's
// border so blocks read as separate panels.
TColour BodyPaintAt(float x, float y) {
  const TColour base{0.13f, 0.38f, 0.80f};
  const float flakes = (Hash01(int(x), int(y), 51) - 0.5f) * 0.06f;
  const float sheen = 1.12f - 0.22f * (y / PictureSize);
  const float cloud = 0.95f + 0.1f * FractalNoise(x, y, 64, 2, 53);
  const float fromEdge = std::min({x, y, PictureSize - x, PictureSize - y});
  const float seam = 0.72f + 0.28f * SmoothStep(0.5f, 3.5f, fromEdge);
  return (base * (sheen * cloud) + TColour{flakes, flakes, flakes}) * seam;
}

TCanvas PaintBody() {
  TCanvas canvas;
  canvas.ForEach([](float x, float y, TColour& pixel) { pixel = BodyPaintAt(x, y); });
  return canvas;
}

// s runs round the wheel, t round the tube: t = 0 and 1 is the tread's centre line, t = 0.5 the
// inner side; rows are upright, so t = 1 is the top row. Chevron blocks on the tread with a
// groove down the middle, plain sidewalls with a raised ring.
TCanvas PaintTyre() {
  TCanvas canvas;
  constexpr float Chevrons = 20; // tread blocks round the wheel
  canvas.ForEach([&](float x, float y, TColour& pixel) {
    const float t = 1 - y / PictureSize;
    const float fromTread = std::min(t, 1 - t); // 0 on the tread's centre line, 0.5 inside
    const float texel = 1.0f / PictureSize;
    if (fromTread < 0.2f) {
      const float u = x / PictureSize * Chevrons + fromTread * 6; // blocks slant back from the centre
      const float phase = u - std::floor(u);
      const bool groove = phase > 0.72f || fromTread < 2.25f * texel;
      const float blockShade = 0.9f + 0.25f * (1 - phase / 0.72f);
      const float shoulder = 1 - SmoothStep(0.15f, 0.2f, fromTread) * 0.3f;
      pixel = groove ? Black : Rubber * (blockShade * shoulder);
    } else {
      const float ring = Coverage(std::fabs(fromTread - 0.3f) * PictureSize - 1.2f);
      pixel = Rubber * (0.8f + 0.1f * FractalNoise(x, y, 8, 2, 59)) + TColour{0.08f, 0.08f, 0.08f} * ring;
    }
  });
  return canvas;
}

// The rear window over two tail lights and a number plate, with a chrome strip along the bottom.
TCanvas PaintCabinBack() {
  TCanvas canvas;
  canvas.ForEach([](float x, float y, TColour& pixel) {
    pixel = WithWindow(BodyPaintAt(x, y), x, y, 14, 12, 114, 64, 9);
    pixel = TailLight(pixel, x, y, 10, 76, 34, 96);
    pixel = TailLight(pixel, x, y, 94, 76, 118, 96);
    const float plate = RoundedRectDistance(x, y, 42, 80, 86, 100, 2);
    pixel = Mix(pixel, Black, Coverage(plate - 1));
    pixel = Mix(pixel, TColour{0.95f, 0.93f, 0.82f}, Coverage(plate + 0.5f));
    pixel = Mix(pixel, TColour{0.1f, 0.1f, 0.12f}, PlateText(x, y, 46.5f, 84, 2.4f));
    if (y > 110 && y < 118) pixel = ChromeAt(x, (y - 110) / 8);
  });
  return canvas;
}

// The bumper hides the lower half of the hood's front, so the grille sits in the upper half.
TCanvas PaintHoodFront() {
  TCanvas canvas;
  canvas.ForEach([](float x, float y, TColour& pixel) {
    pixel = BodyPaintAt(x, y);
    const float frame = RoundedRectDistance(x, y, 10, 8, 118, 60, 10);
    pixel = Mix(pixel, Black, Coverage(frame - 2));
    pixel = Mix(pixel, ChromeAt(x, (y - 6) / 56), Coverage(frame + 1));
    const float opening = RoundedRectDistance(x, y, 17, 14, 111, 54, 6);
    const float slat = std::fmod(y - 14, 8.0f);
    const TColour bars = slat < 3 ? ChromeAt(x, slat / 3) * 0.85f : Black * (1 + (slat - 3) * 0.2f);
    pixel = Mix(pixel, bars, Coverage(opening));
    const float badge = std::hypot(x - 64, y - 34);
    pixel = Mix(pixel, ChromeAt(x, (y - 26) / 16), Coverage(badge - 8));
    pixel = Mix(pixel, TColour{0.8f, 0.1f, 0.1f}, Coverage(badge - 5));
  });
  return canvas;
}

// Both hood sides show this picture, one of them mirrored front to back, so it is symmetric:
// a double stripe and a row of louvres in the part the wheel and fender leave visible.
TCanvas PaintHoodSide() {
  TCanvas canvas;
  canvas.ForEach([](float x, float y, TColour& pixel) {
    pixel = BodyPaintAt(x, y);
    const TColour stripe{0.93f, 0.93f, 0.90f};
    pixel = Mix(pixel, stripe, Coverage(std::fabs(y - 24) - 5));
    pixel = Mix(pixel, stripe, Coverage(std::fabs(y - 36) - 1.5f));
    for (int i = 0; i < 4; ++i) {
      const float cx = 31 + i * 22;
      const float slot = RoundedRectDistance(x, y, cx - 7, 46, cx + 7, 62, 3);
      pixel = Mix(pixel, pixel * 0.35f, Coverage(slot));
      pixel = Mix(pixel, pixel * 1.4f, Coverage(std::fabs(slot + 1) - 0.6f) * (y < 50 ? 1.0f : 0.0f));
    }
  });
  return canvas;
}

// Faceted lamp glass over a reflector: warm white, brightest in the middle.
TCanvas PaintLamp() {
  TCanvas canvas;
  canvas.ForEach([](float x, float y, TColour& pixel) {
    const float cell = 16;
    const float fx = std::fmod(x, cell) / cell - 0.5f, fy = std::fmod(y, cell) / cell - 0.5f;
    const float facet = 1 - Clamp01(std::hypot(fx + 0.12f, fy + 0.12f) * 1.6f);
    const float glow = 1 - Clamp01(std::hypot(x - 64, y - 64) / 90);
    const TColour warm{1.0f, 0.90f, 0.62f};
    pixel = warm * (0.6f + 0.25f * glow + 0.25f * facet);
    const float edge = std::min({std::fmod(x, cell), std::fmod(y, cell)});
    if (edge < 1) pixel = pixel * 0.85f;
  });
  return canvas;
}

TCanvas PaintBumper() {
  TCanvas canvas;
  canvas.ForEach([](float x, float y, TColour& pixel) {
    pixel = ChromeAt(x, y / PictureSize);
    const float rim = std::min(y, PictureSize - y);
    if (rim < 6)
      pixel = pixel * (0.7f + 0.3f * rim / 6) + TColour{0.15f, 0.15f, 0.15f} * (rim < 2 ? 1.0f : 0.0f);
  });
  return canvas;
}

// A side window framed by the body's pillars and a chrome sill; the roof's four slopes share it.
TCanvas PaintRoofPanel() {
  TCanvas canvas;
  canvas.ForEach([](float x, float y, TColour& pixel) {
    pixel = WithWindow(BodyPaintAt(x, y), x, y, 18, 16, 110, 100, 12);
    if (y > 106 && y < 112) pixel = ChromeAt(x, (y - 106) / 6);
  });
  return canvas;
}

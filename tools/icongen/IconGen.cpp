// The icon generator: draws the vehicle offscreen with the program's own drawing code and writes
// it as square PNG icons on a transparent background, one file a size.
// Usage: crandel3d-icongen OUTDIR NAME SIZE...  writes OUTDIR/NAME-SIZE.png; run it from the folder
// that holds Tekstury, as the game is.
#include "tools/icongen/IconSubject.h"
#include "tools/icongen/PngFile.h"

#include <GL/glu.h>
#include <GL/osmesa.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr int Supersampling = 4;     // drawn pixels a side for each icon pixel, for smooth edges
constexpr int LargestIconSize = 512; // pixels
constexpr int DepthBits = 24;
constexpr double FieldOfView = 34;                      // degrees
constexpr double EyeX = 15, EyeY = 12, EyeZ = 19;       // model units: ahead, left of and above it
constexpr double CentreX = 0, CentreY = 4, CentreZ = 0; // the middle of the vehicle's height

using TPixels = std::vector<std::uint8_t>; // RGBA, four bytes a pixel

void DrawIcon(int drawnSize) {
  glViewport(0, 0, drawnSize, drawnSize);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(FieldOfView, 1, 1, 100);
  gluLookAt(EyeX, EyeY, EyeZ, CentreX, CentreY, CentreZ, 0, 1, 0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  DrawIconSubject();
  glFinish();
}

// Reads the drawn square, top row first.
TPixels ReadDrawnPixels(int drawnSize) {
  TPixels bottomUp(std::size_t(drawnSize) * drawnSize * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, drawnSize, drawnSize, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  TPixels topDown(bottomUp.size());
  const std::size_t rowBytes = std::size_t(drawnSize) * 4;
  for (int y = 0; y < drawnSize; ++y)
    std::copy_n(&bottomUp[std::size_t(drawnSize - 1 - y) * rowBytes], rowBytes,
                &topDown[std::size_t(y) * rowBytes]);
  return topDown;
}

// Averages each block of factor x factor pixels, weighting colours by their coverage (alpha), so
// the transparent background does not darken the vehicle's edges.
TPixels ShrinkPixels(const TPixels& drawn, int drawnSize, int factor) {
  const int size = drawnSize / factor;
  TPixels icon(std::size_t(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      unsigned long sum[4] = {};
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const std::uint8_t* p = &drawn[(std::size_t(y * factor + dy) * drawnSize + x * factor + dx) * 4];
          for (int c = 0; c < 3; ++c)
            sum[c] += unsigned(p[c]) * p[3];
          sum[3] += p[3];
        }
      std::uint8_t* out = &icon[(std::size_t(y) * size + x) * 4];
      for (int c = 0; c < 3; ++c)
        out[c] = std::uint8_t(sum[3] ? sum[c] / sum[3] : 0);
      out[3] = std::uint8_t(sum[3] / (unsigned(factor) * factor));
    }
  return icon;
}
} // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUTDIR NAME SIZE...\n", argv[0]);
    return 2;
  }
  const std::string outFolder = argv[1], name = argv[2];
  const int drawnLimit = LargestIconSize * Supersampling;
  TPixels buffer(std::size_t(drawnLimit) * drawnLimit * 4);
  OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, DepthBits, 0, 0, nullptr);
  if (!context || !OSMesaMakeCurrent(context, buffer.data(), GL_UNSIGNED_BYTE, drawnLimit, drawnLimit)) {
    std::fprintf(stderr, "%s: no offscreen OpenGL context\n", argv[0]);
    return 1;
  }
  SetupIconSubject();
  int status = 0;
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > LargestIconSize) {
      std::fprintf(stderr, "%s: icon size %s is not 1..%d\n", argv[0], argv[i], LargestIconSize);
      status = 2;
      continue;
    }
    const int drawnSize = size * Supersampling;
    DrawIcon(drawnSize);
    const std::string fileName = outFolder + "/" + name + "-" + std::to_string(size) + ".png";
    if (!WritePngFile(fileName, ShrinkPixels(ReadDrawnPixels(drawnSize), drawnSize, Supersampling), size)) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], fileName.c_str());
      status = 1;
    }
  }
  ReleaseIconSubject();
  OSMesaDestroyContext(context);
  return status;
}

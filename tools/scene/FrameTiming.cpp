// Timing frames and the reference frame.
#include "tools/scene/FrameTiming.h"

#include "render/Lights.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// The median's frame count comes from this budget; the two warm-up and gauging frames are spent on
// top of it.
constexpr double MillisecondsPerPath = 4000; // time budget of each path at each resolution
constexpr int MinFrames = 9, MaxFrames = 200;
constexpr int SettleTicks = 600;   // the camera covers 1/50 of the way a tick: 600 close it in
constexpr int LargestSide = 16384; // pixels, a resolution's width or height

double MillisecondsOf(const std::function<void()>& frame) {
  const auto start = std::chrono::steady_clock::now();
  frame();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

double MedianMilliseconds(const std::function<void()>& frame) {
  // This frame's time is thrown away; the next one gauges how many frames to time.
  MillisecondsOf(frame);
  const double first = MillisecondsOf(frame);
  // A 40 ms frame gives 4000 / 40 = 100 frames; 1000 ms gives 4, raised to 9, and 5 ms gives 800,
  // cut to 200. The 0.01 floor keeps a near-zero time from dividing by zero or overflowing the
  // int.
  const int frames = std::clamp(int(MillisecondsPerPath / std::max(first, 0.01)), MinFrames, MaxFrames);
  std::vector<double> times;
  for (int i = 0; i < frames; ++i)
    times.push_back(MillisecondsOf(frame));
  // Only the middle element needs its sorted place: index 4 of 9 times, or index 100 of 200, the
  // upper of the two middle ones.
  std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
  return times[frames / 2];
}

void DrawReferenceFrame(const TTextureSlots& slots) {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const GLfloat position[] = {0, 0, 2, 1}, direction[] = {0, 0, -1};
  // OpenGL transforms the position and direction by the current modelview matrix, so the identity
  // must be loaded first.
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direction);
  BindSlot(slots, 2);
  // With both matrices the identity, corners at -1 and 1 are the edges of the viewport.
  glBegin(GL_QUADS); // clockwise seen from the viewer on +Z
  glNormal3f(0, 0, 1);
  glTexCoord2f(0, 0), glVertex3f(-1, -1, 0);
  glTexCoord2f(0, 1), glVertex3f(-1, 1, 0);
  glTexCoord2f(1, 1), glVertex3f(1, 1, 0);
  glTexCoord2f(1, 0), glVertex3f(1, -1, 0);
  glEnd();
}

void PrintFigures(int width, int height, double gameMs, double referenceMs) {
  std::printf("%5d x %-5d  frame %8.2f ms   reference %7.2f ms   ratio %5.2f\n", width, height, gameMs,
              referenceMs, gameMs / referenceMs);
  std::fflush(stdout);
}

void PrintRenderer() {
  std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

std::vector<TResolution> ResolutionsFrom(int argc, char** argv, int first) {
  if (first >= argc) return {{1280, 720}, {1920, 1080}, {3840, 2160}};
  std::vector<TResolution> resolutions;
  for (int i = first; i < argc; ++i) {
    int width = 0, height = 0, length = 0;
    // %n stores how many characters were read and does not count in sscanf's result. "640x480"
    // stops at its end, while "640x480a" leaves an 'a' and is refused.
    if (std::sscanf(argv[i], "%dx%d%n", &width, &height, &length) != 2 || argv[i][length] != '\0' ||
        width < 1 || height < 1 || width > LargestSide || height > LargestSide)
      return {};
    resolutions.push_back({width, height});
  }
  return resolutions;
}

void TimeScene(TGameScene& scene, const std::function<void()>& endFrame) {
  SetRotatingLight(true);
  scene.Play(SettleTicks);
  // No tick runs between timed frames, so the game does not advance while they are measured.
  const double gameMs = MedianMilliseconds([&] {
    scene.DrawGameFrame();
    endFrame();
  });
  const double referenceMs = MedianMilliseconds([&] {
    DrawReferenceFrame(scene.Slots);
    endFrame();
  });
  PrintFigures(scene.Width, scene.Height, gameMs, referenceMs);
}

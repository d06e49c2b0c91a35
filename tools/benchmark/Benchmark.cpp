// Times the game's frame, drawn offscreen with Mesa, for the first level with the camera closed in
// behind the vehicle and the rotating light on, at three resolutions; beside it a reference frame
// that only clears and draws one full-screen textured, lit quad. Prints figures; asserts nothing.
#include "Lights.h"
#include "OffscreenScene.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int SettleTicks = 600;             // the camera covers 1/50 of the way a tick: 600 close it in
constexpr double MillisecondsPerPath = 4000; // time budget of each path at each resolution
constexpr int MinFrames = 9, MaxFrames = 200;

double MillisecondsOf(const std::function<void()>& draw) {
  const auto start = std::chrono::steady_clock::now();
  draw();
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Median time of a frame, after a warm-up frame; the number of frames fits the time budget.
double MedianMilliseconds(const std::function<void()>& draw) {
  MillisecondsOf(draw);
  const double first = MillisecondsOf(draw);
  const int frames = std::clamp(int(MillisecondsPerPath / std::max(first, 0.01)), MinFrames, MaxFrames);
  std::vector<double> times;
  for (int i = 0; i < frames; ++i)
    times.push_back(MillisecondsOf(draw));
  std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
  return times[frames / 2];
}

// Clear, then one quad over the whole viewport with the floor texture, lit by the fixed light.
void DrawReferenceFrame(const TTextureSlots& slots) {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const GLfloat position[] = {0, 0, 2, 1}, direction[] = {0, 0, -1};
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direction);
  BindSlot(slots, 2);
  glBegin(GL_QUADS); // clockwise seen from the viewer on +Z
  glNormal3f(0, 0, 1);
  glTexCoord2f(0, 0), glVertex3f(-1, -1, 0);
  glTexCoord2f(0, 1), glVertex3f(-1, 1, 0);
  glTexCoord2f(1, 1), glVertex3f(1, 1, 0);
  glTexCoord2f(1, 0), glVertex3f(1, -1, 0);
  glEnd();
}

bool RunResolution(int width, int height) {
  TOffscreenScene scene(width, height);
  if (!scene.IsReady()) {
    std::fprintf(stderr, "no offscreen context at %dx%d\n", width, height);
    return false;
  }
  if (width == 1280) std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  SetRotatingLight(true);
  scene.Play(SettleTicks);
  const double gameMs = MedianMilliseconds([&] { scene.DrawGameFrame(); });
  const double referenceMs = MedianMilliseconds([&] { DrawReferenceFrame(scene.Slots); });
  std::printf("%5d x %-5d  frame %8.2f ms   reference %7.2f ms   ratio %5.2f\n", width, height, gameMs,
              referenceMs, gameMs / referenceMs);
  return true;
}
} // namespace

int main() {
  EnterExecutableFolder();
  std::printf("Crandel3D frame benchmark: level 1, camera settled, rotating light on; median of frames\n");
  const int resolutions[3][2] = {{1280, 720}, {1920, 1080}, {3840, 2160}};
  for (const auto& r : resolutions)
    if (!RunResolution(r[0], r[1])) return 1;
  return 0;
}

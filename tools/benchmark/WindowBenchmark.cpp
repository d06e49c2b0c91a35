// The frame benchmark in a real window on the current X display: the game's frame and the
// reference frame, each flushed, swapped and shown by the X server, timed as whole frames.
// Usage: crandel3d-benchmark-window [WIDTHxHEIGHT...]; run through crandel3d-benchmark --window.
#include "FrameTiming.h"
#include "GameScene.h"
#include "WindowScene.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool RunResolution(TResolution resolution, bool printRenderer) {
  TWindowScene scene(resolution.Width, resolution.Height);
  if (*scene.Failure() != '\0') {
    std::fprintf(stderr, "no window at %dx%d: %s\n", resolution.Width, resolution.Height, scene.Failure());
    return false;
  }
  if (printRenderer) PrintRenderer();
  TimeScene(scene, [&] { scene.Present(); });
  return true;
}
} // namespace

int main(int argc, char** argv) {
  const std::vector<TResolution> resolutions = ResolutionsFrom(argc, argv, 1);
  if (resolutions.empty()) {
    std::fprintf(stderr, "usage: %s [WIDTHxHEIGHT...]\n", argv[0]);
    return 2;
  }
  EnterExecutableFolder();
  const char* display = std::getenv("DISPLAY");
  std::printf(
      "Crandel3D frame benchmark, in a window on %s through the buffer swap: level 1, camera settled, "
      "rotating light on; median of frames\n",
      display != nullptr ? display : "(no DISPLAY)");
  bool first = true;
  for (const TResolution& resolution : resolutions) {
    if (!RunResolution(resolution, first)) return 1;
    first = false;
  }
  return 0;
}

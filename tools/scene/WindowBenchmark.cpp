// The frame benchmark in a real window on the current X display: the game's frame and the
// reference frame, each flushed, swapped and shown by the X server, timed as whole frames.
// Usage: crandel3d-benchmark-window [WIDTHxHEIGHT...]; run through crandel3d-benchmark --window.
// Without sizes, the standard sizes that fit the screen.
#include "tools/scene/FrameTiming.h"
#include "tools/scene/GameScene.h"
#include "tools/scene/WindowScene.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void PrintSwapControl(const char* extension) {
  if (extension != nullptr)
    std::printf("swap interval 0 through %s\n", extension);
  else
    std::printf("swap interval: no way to ask for 0 here; frames may wait for the display's vertical sync\n");
}

bool RunResolution(Display* display, TResolution resolution, bool printRenderer) {
  TWindowScene scene(display, resolution.Width, resolution.Height);
  if (*scene.Failure() != '\0') {
    std::fprintf(stderr, "no window at %dx%d: %s\n", resolution.Width, resolution.Height, scene.Failure());
    return false;
  }
  if (printRenderer) {
    PrintRenderer();
    PrintSwapControl(scene.SwapControl());
  }
  TimeScene(scene, [&] { scene.Present(); });
  return true;
}

// The sizes that fit the display's screen, with a note on each one left out.
std::vector<TResolution> FittingTheScreen(Display* display, const std::vector<TResolution>& resolutions) {
  const int screen = DefaultScreen(display);
  const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
  std::vector<TResolution> fitting;
  for (const TResolution& resolution : resolutions) {
    if (resolution.Width <= width && resolution.Height <= height)
      fitting.push_back(resolution);
    else
      std::printf("%dx%d skipped: larger than the screen, %dx%d\n", resolution.Width, resolution.Height,
                  width, height);
  }
  return fitting;
}
} // namespace

int main(int argc, char** argv) {
  std::vector<TResolution> resolutions = ResolutionsFrom(argc, argv, 1);
  if (resolutions.empty()) {
    std::fprintf(stderr, "usage: %s [WIDTHxHEIGHT...]\n", argv[0]);
    return 2;
  }
  EnterExecutableFolder();
  const char* displayName = std::getenv("DISPLAY");
  std::printf(
      "Crandel3D frame benchmark, in a window on %s through the buffer swap: level 1, camera settled, "
      "rotating light on; median of frames\n",
      displayName != nullptr ? displayName : "(no DISPLAY)");
  // One connection for the whole run, never closed: Mesa's GLX loses a few allocations of its own
  // when a display that held a context closes, which a sanitized run would take for our leak.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the X display\n");
    return 1;
  }
  // Sizes asked for by name are timed or fail; only the standard ones give way to a small screen.
  if (argc == 1) {
    resolutions = FittingTheScreen(display, resolutions);
    if (resolutions.empty()) {
      std::fprintf(stderr, "none of the standard sizes fits the screen; give sizes that do\n");
      return 1;
    }
  }
  bool first = true;
  for (const TResolution& resolution : resolutions) {
    if (!RunResolution(display, resolution, first)) return 1;
    first = false;
  }
  return 0;
}

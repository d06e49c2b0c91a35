// Times the game's frame for the first level with the camera closed in behind the vehicle and the
// rotating light on, beside a reference frame that only clears and draws one full-screen
// textured, lit quad. Prints figures; asserts nothing.
// Usage: crandel3d-benchmark [WIDTHxHEIGHT...]            drawn offscreen with Mesa
//        crandel3d-benchmark --window [WIDTHxHEIGHT...]   in a real window on the X display, each
//                                                          frame presented by the buffer swap
// The window mode runs crandel3d-benchmark-window beside this program: the system's libGL and
// Mesa's offscreen library cannot share one process, both provide the gl* entry points.
#include "tools/scene/FrameTiming.h"
#include "tools/scene/GameScene.h"
#include "tools/scene/OffscreenScene.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
const char* const WindowProgram = "crandel3d-benchmark-window";

bool RunResolution(TResolution resolution, bool printRenderer) {
  TOffscreenScene scene(resolution.Width, resolution.Height);
  if (!scene.IsReady()) {
    std::fprintf(stderr, "no offscreen context at %dx%d\n", resolution.Width, resolution.Height);
    return false;
  }
  if (printRenderer) PrintRenderer();
  TimeScene(scene, [] { glFinish(); });
  return true;
}

int RunInWindow(char** argv) {
  const std::string program = ProgramFolder() + WindowProgram;
  std::vector<char*> arguments{const_cast<char*>(program.c_str())};
  for (char** argument = argv + 2; *argument != nullptr; ++argument)
    arguments.push_back(*argument);
  arguments.push_back(nullptr);
  execv(program.c_str(), arguments.data());
  std::perror(program.c_str());
  return 1;
}
} // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--window") == 0) return RunInWindow(argv);
  const std::vector<TResolution> resolutions = ResolutionsFrom(argc, argv, 1);
  if (resolutions.empty()) {
    std::fprintf(stderr, "usage: %s [--window] [WIDTHxHEIGHT...]\n", argv[0]);
    return 2;
  }
  EnterExecutableFolder();
  std::printf("Crandel3D frame benchmark, offscreen: level 1, camera settled, rotating light on; median of "
              "frames\n");
  bool first = true;
  for (const TResolution& resolution : resolutions) {
    if (!RunResolution(resolution, first)) return 1;
    first = false;
  }
  return 0;
}

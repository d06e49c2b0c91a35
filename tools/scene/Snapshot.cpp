// Draws one game frame offscreen and writes it as a PPM picture, for looking at the scene without
// a window. Usage: crandel3d-snapshot OUT.ppm [KEYS [VIEWX VIEWY VIEWZ VEHX VEHY VEHZ [FOV]]]
// KEYS is a string of U, D, L, R: each arrow key is held for one action, then the scene settles.
#include "leveldata/KeyFile.h"
#include "render/Lights.h"
#include "tools/scene/OffscreenScene.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
constexpr int SnapshotWidth = 1280, SnapshotHeight = 720; // pixels
constexpr int TicksPerKey = 12;  // enough for a move (5 ticks) or a turn (9 ticks) to settle
constexpr int SettleTicks = 600; // the camera closes in
} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.ppm [KEYS [VIEWX VIEWY VIEWZ VEHX VEHY VEHZ [FOV]]]\n", argv[0]);
    return 2;
  }
  const std::string out = std::filesystem::absolute(argv[1]).string();
  EnterExecutableFolder();
  TOffscreenScene scene(SnapshotWidth, SnapshotHeight);
  if (!scene.IsReady()) return 1;
  SetRotatingLight(true);
  if (argc > 9) scene.Host.FieldOfView = std::atoi(argv[9]);
  scene.Play(SettleTicks);
  for (const char key : std::string(argc > 2 ? argv[2] : "")) {
    TArrowKey arrow;
    if (!KeyOfLetter(key, arrow)) {
      std::fprintf(stderr, "%s: the keys are U, D, L and R, not '%c'\n", argv[0], key);
      return 2;
    }
    scene.Host.Hold(arrow);
    scene.Play(1);
    scene.Host.ReleaseAll();
    scene.Play(TicksPerKey);
  }
  scene.Play(SettleTicks);
  float* sliders[] = {&scene.Sliders.ViewX,    &scene.Sliders.ViewY,    &scene.Sliders.ViewZ,
                      &scene.Sliders.VehicleX, &scene.Sliders.VehicleY, &scene.Sliders.VehicleZ};
  for (int i = 0; i < 6 && i + 3 < argc; ++i)
    *sliders[i] = std::strtof(argv[i + 3], nullptr);
  scene.DrawGameFrame();
  return scene.WritePpm(out) ? 0 : 1;
}

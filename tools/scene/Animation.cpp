// Draws a level's solution offscreen, frame by frame, as the replay plays it: with the replay's key
// source, each key held from the tick in which the key gate lets it act until it has acted, so
// the vehicle moves at the game's pace. Writes the frames as PPM pictures for an animated picture
// to be made of them.
// Usage: crandel3d-animation OUTFOLDER LEVEL KEYFILE [TICKS_PER_FRAME [WIDTH HEIGHT]]
// LEVEL is the number of a level file beside the program.
#include "game/Board.h"
#include "leveldata/KeyFile.h"
#include "leveldata/SolutionKeySource.h"
#include "render/Lights.h"
#include "tools/scene/OffscreenScene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
constexpr int CameraSettleTicks = 600; // the camera closes in before the first frame
constexpr int EndTicks = 25;           // a second of the finished level after the last key
constexpr int DefaultTicksPerFrame = 2;
constexpr int DefaultWidth = 640, DefaultHeight = 360; // pixels

bool BoxesOffTargets(const TBoard& board) { return std::count(board.begin(), board.end(), CellBox) > 0; }

std::string FrameName(const std::string& folder, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame-%04d.ppm", frame);
  return folder + name;
}
} // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5 && argc != 7) {
    std::fprintf(stderr, "usage: %s OUTFOLDER LEVEL KEYFILE [TICKS_PER_FRAME [WIDTH HEIGHT]]\n", argv[0]);
    return 2;
  }
  const std::string folder = std::filesystem::absolute(argv[1]).string();
  const int level = std::atoi(argv[2]);
  std::vector<TArrowKey> keys;
  try {
    keys = ReadKeyFile(std::filesystem::absolute(argv[3]).string());
  } catch (const TKeyFileError& error) {
    std::fprintf(stderr, "%s:%d:%d: %s\n", argv[3], error.Line, error.Column, error.what());
    return 1;
  }
  const int ticksPerFrame = argc > 4 ? std::max(1, std::atoi(argv[4])) : DefaultTicksPerFrame;
  const int width = argc > 5 ? std::atoi(argv[5]) : DefaultWidth;
  const int height = argc > 5 ? std::atoi(argv[6]) : DefaultHeight;
  if (width < 16 || height < 16 || width > 4096 || height > 4096) {
    std::fprintf(stderr, "the picture is 16 to 4096 pixels wide and high\n");
    return 2;
  }
  EnterExecutableFolder();
  TOffscreenScene scene(width, height);
  if (!scene.IsReady()) return 1;
  SetRotatingLight(true);
  scene.Game.Level = level;
  scene.Game.LoadLevel(level);
  scene.Play(CameraSettleTicks);

  TSolutionKeySource solution(keys);
  scene.Host.TakeKeysFrom(solution, scene.Game);
  solution.Start();
  int ticks = 0, frames = 0, ticksAfterLast = 0;
  while (ticksAfterLast < EndTicks) {
    scene.Play(1);
    solution.NoteWhetherActed(scene.Game);
    if (solution.IsHolding()) {
      std::fprintf(stderr, "%s: key %zu is blocked\n", argv[3], solution.KeysDone() + 1);
      return 1;
    }
    if (solution.KeysDone() == keys.size()) ++ticksAfterLast;
    if (ticks++ % ticksPerFrame != 0) continue;
    scene.DrawGameFrame();
    if (!scene.WritePpm(FrameName(folder, frames++))) return 1;
  }
  const bool finished = !BoxesOffTargets(scene.Game.Board);
  std::printf("frames %d ticks %d keys %zu finished %s\n", frames, ticks, keys.size(),
              finished ? "yes" : "no");
  return finished ? 0 : 1;
}

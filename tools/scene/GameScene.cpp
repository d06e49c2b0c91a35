// Setting up, playing and drawing the tools' scene.
#include "tools/scene/GameScene.h"

#include "render/Lights.h"
#include "render/RenderState.h"

#include <filesystem>

namespace {
constexpr int TickMilliseconds = 40; // the game's timer
} // namespace

std::string ProgramFolder() {
  std::error_code error;
  // The error_code overload reports a failed read through error instead of throwing.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("./") : exe.parent_path().string() + "/";
}

void EnterExecutableFolder() { std::filesystem::current_path(ProgramFolder()); }

// No GL call belongs here: the derived class makes its context only after this constructor has
// run, then calls SetUp.
TGameScene::TGameScene(int width, int height) : Width(width), Height(height) {
  Host.KeepTitles = false;
  Host.Folder = ProgramFolder();
}

void TGameScene::SetUp() {
  SetFixedRenderState();
  SetViewport(Width, Height);
  SetupLights();
  LoadTextures(Slots);
  Game.LoadLevel(Game.Level);
}

void TGameScene::TearDown() { DeleteTextures(Slots); }

void TGameScene::Play(int ticks) {
  for (int tick = 0; tick < ticks; ++tick) {
    // The clock moves before the tick, so the tick sees its own time; 600 ticks make 24 seconds of
    // game time.
    Host.Clock += TickMilliseconds;
    Game.UpdateTick();
  }
}

void TGameScene::DrawGameFrame() { DrawFrame(Game, Slots, Sliders, Width, Height); }

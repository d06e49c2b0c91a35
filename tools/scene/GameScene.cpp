// Setting up, playing and drawing the tools' scene.
#include "tools/scene/GameScene.h"

#include "render/Lights.h"
#include "render/RenderState.h"

#include <filesystem>

namespace {
constexpr int TickMilliseconds = 40; // the game's timer
} // namespace

std::string TOffscreenHost::ExecutableFolder() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("./") : exe.parent_path().string() + "/";
}

void EnterExecutableFolder() {
  TOffscreenHost host;
  std::filesystem::current_path(host.ExecutableFolder());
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
    Host.Clock += TickMilliseconds;
    Game.UpdateTick();
  }
}

void TGameScene::DrawGameFrame() { DrawFrame(Game, Slots, Sliders, Width, Height); }

// Setting up and drawing the offscreen scene.
#include "OffscreenScene.h"

#include "Lights.h"
#include "RenderState.h"

#include <GL/gl.h>

#include <filesystem>
#include <fstream>

namespace {
constexpr int DepthBits = 24;
constexpr int TickMilliseconds = 40; // the game's timer
} // namespace

std::string TOffscreenHost::ExecutableFolder() {
  // With the error code a failed read does not throw; "./" then leaves EnterExecutableFolder in
  // the current folder.
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("./") : exe.parent_path().string() + "/";
}

void EnterExecutableFolder() {
  TOffscreenHost host;
  std::filesystem::current_path(host.ExecutableFolder());
}

TOffscreenScene::TOffscreenScene(int width, int height)
    : Width(width), Height(height), Buffer(std::size_t(width) * height * 4) {
  Context = OSMesaCreateContextExt(OSMESA_RGBA, DepthBits, 0, 0, nullptr);
  // Mesa draws straight into Buffer, so it must not be resized while the context lives: 1280 x 720
  // takes 3,686,400 bytes.
  Ready = Context && OSMesaMakeCurrent(Context, Buffer.data(), GL_UNSIGNED_BYTE, width, height);
  if (!Ready) return;
  SetFixedRenderState();
  SetViewport(width, height);
  SetupLights();
  LoadTextures(Slots);
  Game.LoadLevel(Game.Level);
}

TOffscreenScene::~TOffscreenScene() {
  // Deleting textures needs the context, so it comes first; without Ready none were loaded.
  if (Ready) DeleteTextures(Slots);
  if (Context) OSMesaDestroyContext(Context);
}

void TOffscreenScene::Play(int ticks) {
  for (int tick = 0; tick < ticks; ++tick) {
    // The clock moves first, so the tick runs at its new time: 600 ticks pass 24,000 ms.
    Host.Clock += TickMilliseconds;
    Game.UpdateTick();
  }
}

void TOffscreenScene::DrawGameFrame() { DrawFrame(Game, Slots, Sliders, Width, Height); }

bool TOffscreenScene::WritePpm(const std::string& fileName) const {
  std::vector<std::uint8_t> rgb(std::size_t(Width) * Height * 3);
  glFinish();
  // Rows are packed without padding, as rgb is sized: at width 5 the default alignment of 4 would
  // take 16 bytes a row, not 15.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, Width, Height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  std::ofstream file(fileName, std::ios::binary);
  file << "P6\n" << Width << " " << Height << "\n255\n";
  for (int y = Height - 1; y >= 0; --y) // OpenGL's rows run bottom-up
    file.write(reinterpret_cast<const char*>(&rgb[std::size_t(y) * Width * 3]), std::streamsize(Width) * 3);
  return bool(file);
}

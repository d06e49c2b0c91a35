// The offscreen Mesa context and reading its picture back.
#include "tools/scene/OffscreenScene.h"

#include <GL/gl.h>

#include <fstream>

namespace {
constexpr int DepthBits = 24;
} // namespace

// Four bytes a pixel; the cast to size_t comes first so that the product is not computed in int.
TOffscreenScene::TOffscreenScene(int width, int height)
    : TGameScene(width, height), Buffer(std::size_t(width) * height * 4) {
  Context = OSMesaCreateContextExt(OSMESA_RGBA, DepthBits, 0, 0, nullptr);
  Ready = Context && OSMesaMakeCurrent(Context, Buffer.data(), GL_UNSIGNED_BYTE, width, height);
  if (Ready) SetUp();
}

TOffscreenScene::~TOffscreenScene() {
  // The textures go while their context still exists. Buffer, a member, is freed only after this
  // body, so it outlasts the context drawing into it.
  if (Ready) TearDown();
  if (Context) OSMesaDestroyContext(Context);
}

bool TOffscreenScene::WritePpm(const std::string& fileName) const {
  std::vector<std::uint8_t> rgb(std::size_t(Width) * Height * 3);
  glFinish();
  // The default alignment of 4 would pad rows: at width 5, 15 bytes become 16, and the read would
  // overrun rgb.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, Width, Height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  std::ofstream file(fileName, std::ios::binary);
  file << "P6\n" << Width << " " << Height << "\n255\n";
  for (int y = Height - 1; y >= 0; --y) // OpenGL's rows run bottom-up
    file.write(reinterpret_cast<const char*>(&rgb[std::size_t(y) * Width * 3]), std::streamsize(Width) * 3);
  return bool(file);
}

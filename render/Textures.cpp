// Texture slots: loading at start, deleting at exit.
#include "render/Textures.h"

#include "render/Bitmap24.h"

std::string TextureFileName(int slot) { return "Tekstury/Tekstura" + std::to_string(slot) + ".bmp"; }

// The unpack alignment stays at OpenGL's default of 4, the row padding of the bitmap, so the
// buffer is uploaded exactly as read.
std::unique_ptr<std::uint8_t[]> LoadTexture(const std::string& fileName) {
  TBitmapInfoHeader header;
  auto pixels = ReadBitmap24(fileName, header);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  if (pixels)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, header.Width, header.Height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 pixels.get());
  return pixels;
}

void LoadTextures(TTextureSlots& slots) {
  glGenTextures(TextureSlotCount, slots.Names);
  for (int slot = 1; slot < TextureSlotCount; ++slot) {
    BindSlot(slots, slot);
    slots.Pixels[slot] = LoadTexture(TextureFileName(slot));
  }
}

void DeleteTextures(TTextureSlots& slots) {
  glDeleteTextures(TextureSlotCount, slots.Names);
  for (auto& pixels : slots.Pixels)
    pixels.reset();
}

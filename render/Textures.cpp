// Texture slots: loading at start, deleting at exit.
#include "Textures.h"

void LoadTextures(TTextureSlots& slots) { glGenTextures(TextureSlotCount, slots.Names); }

void DeleteTextures(TTextureSlots& slots) {
  glDeleteTextures(TextureSlotCount, slots.Names);
  for (auto& pixels : slots.Pixels) pixels.reset();
}

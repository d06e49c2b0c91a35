// The 13 texture slots: slot N = 1..12 holds bitmap "Tekstury/TeksturaN.bmp", slot 0 none.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <string>

constexpr int TextureSlotCount = 13;

// Slot uses: 0 untextured (wheel hubs), 1 wall, 2 floor, 3 box, 4 target square, 5 tyres,
// 6 vehicle body, 7 back of the cabin, 8 front of the hood, 9 hood sides, 10 lamps, 11 bumper,
// 12 sloped roof faces.
struct TTextureSlots {
  GLuint Names[TextureSlotCount] = {};                      // OpenGL texture names
  std::unique_ptr<std::uint8_t[]> Pixels[TextureSlotCount]; // RGB pixels kept while the textures live
};

// "Tekstury/Tekstura<slot>.bmp", relative to the working folder.
std::string TextureFileName(int slot);
// Reads one bitmap and uploads it into the texture bound to GL_TEXTURE_2D; sets linear filters
// and modulation either way. Returns the pixels, or null when the file could not be read.
std::unique_ptr<std::uint8_t[]> LoadTexture(const std::string& fileName);
// Creates the 13 names and fills slots 1..12; a file that cannot be read leaves its slot without
// an image. Needs a current context.
void LoadTextures(TTextureSlots& slots);
// Deletes the names and frees the pixel buffers.
void DeleteTextures(TTextureSlots& slots);
// Binds a slot's texture name to GL_TEXTURE_2D.
inline void BindSlot(const TTextureSlots& slots, int slot) {
  glBindTexture(GL_TEXTURE_2D, slots.Names[slot]);
}

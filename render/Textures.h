// The 13 texture slots: slot N = 1..12 holds bitmap "Tekstury/TeksturaN.bmp", slot 0 none.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <memory>

constexpr int TextureSlotCount = 13;

struct TTextureSlots {
  GLuint Names[TextureSlotCount] = {};                            // OpenGL texture names
  std::unique_ptr<std::uint8_t[]> Pixels[TextureSlotCount];       // RGB pixels kept while the textures live
};

// Creates the 13 names and fills slots 1..12; a file that cannot be read leaves its slot without
// an image. Needs a current context.
void LoadTextures(TTextureSlots& slots);
// Deletes the names and frees the pixel buffers.
void DeleteTextures(TTextureSlots& slots);

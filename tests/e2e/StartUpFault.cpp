// Linked only into the start-up fault test's copy of the game, whose link wraps LoadTextures:
// the texture loader runs out of memory, an error raised after the level has loaded while the
// window is being set up.
#include "render/Textures.h"

#include <new>

extern "C" void __wrap__Z12LoadTexturesR13TTextureSlots(TTextureSlots&) { throw std::bad_alloc(); }

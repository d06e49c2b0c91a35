// The lit, textured primitives every object is built from: a unit cube with a texture slot per
// face, a torus and a disc. They emit geometry in the current model-view frame and never touch
// the matrix; the caller places and sizes them.
#pragma once

#include "render/Textures.h"

#include <cstdint>

// Cube spanning -1..1 on each axis. Faces in the order +X, -X, +Y (top), -Y (bottom), +Z, -Z,
// each its own GL_QUADS begin/end with its slot bound; slot 0 skips the face entirely. On the
// four sides s grows to the viewer's right and t upward, so pictures stand upright.
void DrawCube(const TTextureSlots& slots, std::int8_t posX, std::int8_t negX, std::int8_t top,
              std::int8_t bottom, std::int8_t posZ, std::int8_t negZ);
// Torus about the Z axis, ring in the XY plane: one triangle strip per ring segment. Draws with
// whatever texture is bound. Segment counts below 1 draw nothing.
void DrawTorus(int ringSegments, int tubeSegments, float ringRadius, float tubeRadius);
// Disc in the XZ plane facing +Y, one triangle fan; rim from angle 360 down to 0 degrees. Draws
// with whatever texture is bound. A segment count below 1 draws nothing.
void DrawDisc(int segments, float radius);

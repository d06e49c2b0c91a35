// The cube, torus and disc primitives. The torus and disc keep every intermediate value in 32-bit
// floats while doing the arithmetic in double, so each frame emits exactly the same numbers.
#include "render/Shapes.h"

#include "game/Point3D.h"
#include "render/Faces.h"

#include <cmath>

namespace {
constexpr double TwoPi = 6.283185307179586;
constexpr float DiscStartAngle = 360; // degrees: the first rim point lies on +Z

// The six faces in drawing order +X, -X, +Y, -Y, +Z, -Z.
const TQuadFace CubeFaces[6] = {
    {{1, 0, 0}, {{1, 0, 1, -1, -1}, {0, 0, 1, -1, 1}, {0, 1, 1, 1, 1}, {1, 1, 1, 1, -1}}},
    {{-1, 0, 0}, {{0, 0, -1, -1, -1}, {0, 1, -1, 1, -1}, {1, 1, -1, 1, 1}, {1, 0, -1, -1, 1}}},
    {{0, 1, 0}, {{1, 0, -1, 1, -1}, {0, 0, 1, 1, -1}, {0, 1, 1, 1, 1}, {1, 1, -1, 1, 1}}},
    {{0, -1, 0}, {{1, 0, -1, -1, -1}, {0, 0, -1, -1, 1}, {0, 1, 1, -1, 1}, {1, 1, 1, -1, -1}}},
    {{0, 0, 1}, {{0, 0, -1, -1, 1}, {0, 1, -1, 1, 1}, {1, 1, 1, 1, 1}, {1, 0, 1, -1, 1}}},
    {{0, 0, -1}, {{1, 0, -1, -1, -1}, {0, 0, 1, -1, -1}, {0, 1, 1, 1, -1}, {1, 1, -1, 1, -1}}},
};

float Cos(float a) { return static_cast<float>(std::cos(double(a))); }
float Sin(float a) { return static_cast<float>(std::sin(double(a))); }

// One vertex of the torus on ring angle (cosA, sinA) and tube angle (cosB, sinB).
void EmitTorusVertex(float s, float t, float cosA, float sinA, float cosB, float sinB, float ringRadius,
                     float tubeRadius) {
  const float d = static_cast<float>(double(ringRadius) + double(tubeRadius) * cosB);
  const float z = static_cast<float>(double(tubeRadius) * sinB);
  const GLfloat normal[3] = {static_cast<float>(double(cosA) * cosB), static_cast<float>(double(sinA) * cosB),
                             static_cast<float>(double(z) / tubeRadius)};
  glTexCoord2f(s, t);
  glNormal3fv(normal);
  glVertex3f(static_cast<float>(double(cosA) * d), static_cast<float>(double(sinA) * d), z);
}
} // namespace

void DrawCube(const TTextureSlots& slots, std::int8_t posX, std::int8_t negX, std::int8_t top,
              std::int8_t bottom, std::int8_t posZ, std::int8_t negZ) {
  const std::int8_t faceSlots[6] = {posX, negX, top, bottom, posZ, negZ};
  for (int face = 0; face < 6; ++face) {
    if (faceSlots[face] == 0) continue;
    BindSlot(slots, faceSlots[face]);
    glBegin(GL_QUADS);
    EmitQuad(CubeFaces[face]);
    glEnd();
  }
}

// Strip i runs between ring angles a0 and a1 = a0 + step (the float sum, so strip i + 1 starts
// exactly on strip i's last edge); its last vertex pair repeats its first and closes the tube.
void DrawTorus(int ringSegments, int tubeSegments, float ringRadius, float tubeRadius) {
  if (ringSegments < 1 || tubeSegments < 1) return;
  const float ringStep = static_cast<float>(TwoPi / ringSegments);
  const float tubeStep = static_cast<float>(TwoPi / tubeSegments);
  for (int i = 0; i < ringSegments; ++i) {
    const float a0 = static_cast<float>(double(i) * ringStep);
    const float a1 = static_cast<float>(double(a0) + ringStep);
    const float cos0 = Cos(a0), sin0 = Sin(a0), cos1 = Cos(a1), sin1 = Sin(a1);
    const float s0 = static_cast<float>(double(i) / ringSegments);
    const float s1 = static_cast<float>(double(i + 1) / ringSegments);
    glBegin(GL_TRIANGLE_STRIP);
    for (int j = 0; j <= tubeSegments; ++j) {
      const float b = static_cast<float>(double(j) * tubeStep);
      const float cosB = Cos(b), sinB = Sin(b);
      const float t = static_cast<float>(double(j) / tubeSegments);
      EmitTorusVertex(s1, t, cos1, sin1, cosB, sinB, ringRadius, tubeRadius);
      EmitTorusVertex(s0, t, cos0, sin0, cosB, sinB, ringRadius, tubeRadius);
    }
    glEnd();
  }
}

// Seen from +Y the rim runs clockwise (toward -X first), so +Y is the front side. Every rim
// vertex samples texture coordinate (0, 1).
void DrawDisc(int segments, float radius) {
  if (segments < 1) return;
  glBegin(GL_TRIANGLE_FAN);
  glNormal3f(0, 1, 0);
  glTexCoord2f(0, 0);
  glVertex3f(0, 0, 0);
  const float step = static_cast<float>(360.0 / segments);
  float angle = DiscStartAngle;
  for (int k = 0; k <= segments; ++k) {
    glTexCoord2f(0, 1);
    glVertex3f(static_cast<float>(radius * SinDeg(angle)), 0, static_cast<float>(radius * CosDeg(angle)));
    angle = static_cast<float>(double(angle) - step);
  }
  glEnd();
}

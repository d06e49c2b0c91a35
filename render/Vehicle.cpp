// The vehicle model: four tyres with hubs, cabin and roof, hood, lamps, bumper and fenders.
#include "render/Vehicle.h"

#include "game/Point3D.h"
#include "render/Faces.h"
#include "render/Shapes.h"

namespace {
constexpr int TyreSlot = 5, HubSlot = 0, BodySlot = 6, CabinBackSlot = 7, HoodFrontSlot = 8, HoodSideSlot = 9,
              LampSlot = 10, BumperSlot = 11, RoofSlot = 12;
constexpr float RearSpinRatio = 0.6f;          // front tyre radius 1.5 over rear tyre radius 2.5
constexpr float RearTyreWidening = 1.6666666f; // 5/3: the rear tyres are 2.5 wide
constexpr float FrontTyreWidening = 1.5f;      // the front tyres are 1.5 wide
constexpr int TyreSegments = 40;               // around the ring and around the tube
constexpr int HubSegments = 10;

const TQuadFace RoofSlopes[4] = {
    {{4, 1, 0}, {{1, 0, 2.5f, 6, -5}, {0, 0, 2.5f, 6, 0}, {0, 1, 1.5f, 10, -1}, {1, 1, 1.5f, 10, -4}}},
    {{-4, 1, 0}, {{0, 0, -2.5f, 6, -5}, {0, 1, -1.5f, 10, -4}, {1, 1, -1.5f, 10, -1}, {1, 0, -2.5f, 6, 0}}},
    {{0, 1, 4}, {{0, 0, -2.5f, 6, 0}, {0, 1, -1.5f, 10, -1}, {1, 1, 1.5f, 10, -1}, {1, 0, 2.5f, 6, 0}}},
    {{0, 1, -4}, {{1, 0, -2.5f, 6, -5}, {0, 0, 2.5f, 6, -5}, {0, 1, 1.5f, 10, -4}, {1, 1, -1.5f, 10, -4}}},
};
const TQuadFace RoofTop = {
    {0, 1, 0}, {{1, 0, -1.5f, 10, -4}, {0, 0, 1.5f, 10, -4}, {0, 1, 1.5f, 10, -1}, {1, 1, -1.5f, 10, -1}}};

// Outer and inner faces of each slope, the inner one reversed, and the top between them.
const TQuadFace FenderFaces[5] = {
    {{-5, 2, 0}, {{0, 0, -1, 0, -1}, {0, 1, -0.6f, 1, -1}, {1, 1, -0.6f, 1, 1}, {1, 0, -1, 0, 1}}},
    {{5, -2, 0}, {{1, 0, -1, 0, 1}, {1, 1, -0.6f, 1, 1}, {0, 1, -0.6f, 1, -1}, {0, 0, -1, 0, -1}}},
    {{0, 1, 0}, {{0, 0, -0.6f, 1, 1}, {0, 1, -0.6f, 1, -1}, {1, 1, 0.6f, 1, -1}, {1, 0, 0.6f, 1, 1}}},
    {{5, 2, 0}, {{0, 0, 1, 0, 1}, {0, 1, 0.6f, 1, 1}, {1, 1, 0.6f, 1, -1}, {1, 0, 1, 0, -1}}},
    {{-5, -2, 0}, {{1, 0, 1, 0, -1}, {1, 1, 0.6f, 1, -1}, {0, 1, 0.6f, 1, 1}, {0, 0, 1, 0, 1}}},
};

struct TCubeSlots {
  std::int8_t PosX, NegX, Top, Bottom, PosZ, NegZ;
};

// The torus's axis is turned onto X and the tube widened along it; spin is about X.
void DrawTyre(TPoint3D centre, float spin, float widening, float ringRadius, float tubeRadius) {
  glPushMatrix();
  glTranslatef(centre.X, centre.Y, centre.Z);
  glRotatef(spin, 1, 0, 0);
  glRotatef(90, 0, 1, 0);
  glScalef(1, 1, widening);
  DrawTorus(TyreSegments, TyreSegments, ringRadius, tubeRadius);
  glPopMatrix();
}

// The disc stands upright in the YZ plane, facing outward: uprightAngle 90 faces -X, -90 faces +X.
void DrawHub(TPoint3D centre, float spin, float uprightAngle, float radius) {
  glPushMatrix();
  glTranslatef(centre.X, centre.Y, centre.Z);
  glRotatef(spin, 1, 0, 0);
  glRotatef(uprightAngle, 0, 0, 1);
  DrawDisc(HubSegments, radius);
  glPopMatrix();
}

void DrawBlock(const TTextureSlots& slots, TPoint3D centre, TPoint3D halfSize, TCubeSlots faces) {
  glPushMatrix();
  glTranslatef(centre.X, centre.Y, centre.Z);
  glScalef(halfSize.X, halfSize.Y, halfSize.Z);
  DrawCube(slots, faces.PosX, faces.NegX, faces.Top, faces.Bottom, faces.PosZ, faces.NegZ);
  glPopMatrix();
}

// The fender's section is turned into the vehicle's YZ plane and its length laid along X.
void DrawPlacedFender(const TTextureSlots& slots, TPoint3D at, TPoint3D size) {
  glPushMatrix();
  glTranslatef(at.X, at.Y, at.Z);
  glRotatef(90, 0, 1, 0);
  glScalef(size.X, size.Y, size.Z);
  DrawFender(slots);
  glPopMatrix();
}

float RearSpin(float angle) { return static_cast<float>(double(RearSpinRatio) * angle); }
} // namespace

void DrawVehicle(const TTextureSlots& slots, float rightAngle, float leftAngle) {
  BindSlot(slots, TyreSlot);
  DrawTyre({-3.75f, 2.5f, -2.5f}, RearSpin(rightAngle), RearTyreWidening, 1.75f, 0.75f);
  DrawTyre({3.75f, 2.5f, -2.5f}, RearSpin(leftAngle), RearTyreWidening, 1.75f, 0.75f);
  DrawTyre({-2.25f, 1.5f, 2.5f}, rightAngle, FrontTyreWidening, 1, 0.5f);
  DrawTyre({2.25f, 1.5f, 2.5f}, leftAngle, FrontTyreWidening, 1, 0.5f);

  BindSlot(slots, HubSlot);
  DrawHub({-4.5f, 2.5f, -2.5f}, rightAngle, 90, 1.5f);
  DrawHub({4.5f, 2.5f, -2.5f}, leftAngle, -90, 1.5f);
  DrawHub({-2.5f, 1.5f, 2.5f}, rightAngle, 90, 1);
  DrawHub({2.5f, 1.5f, 2.5f}, leftAngle, -90, 1);

  DrawBlock(slots, {0, 3.5f, -2.5f}, {2.5f, 2.5f, 2.5f}, {BodySlot, BodySlot, 0, 0, BodySlot, CabinBackSlot});
  DrawBlock(slots, {0, 3.5f, 2}, {1.5f, 2.5f, 2},
            {HoodSideSlot, HoodSideSlot, BodySlot, 0, HoodFrontSlot, 0});
  DrawBlock(slots, {0.75f, 2.5f, 4.25f}, {0.25f, 0.5f, 0.25f}, {LampSlot, LampSlot, LampSlot, 0, 0, 0});
  DrawBlock(slots, {-0.75f, 2.5f, 4.25f}, {0.25f, 0.5f, 0.25f}, {LampSlot, LampSlot, LampSlot, 0, 0, 0});
  DrawBlock(slots, {0, 2.5f, 4.75f}, {2.5f, 1, 0.25f},
            {BumperSlot, BumperSlot, BumperSlot, 0, BumperSlot, BumperSlot});
  DrawCabinRoof(slots);

  DrawPlacedFender(slots, {-3.5f, 4, -2.5f}, {2.5f, 2, 1});
  DrawPlacedFender(slots, {3.5f, 4, -2.5f}, {2.5f, 2, 1});
  DrawPlacedFender(slots, {2, 2.5f, 2.5f}, {1.5f, 1, 0.5f});
  DrawPlacedFender(slots, {-2, 2.5f, 2.5f}, {1.5f, 1, 0.5f});
}

void DrawCabinRoof(const TTextureSlots& slots) {
  BindSlot(slots, RoofSlot);
  glBegin(GL_QUADS);
  for (const TQuadFace& face : RoofSlopes)
    EmitQuad(face);
  glEnd();
  BindSlot(slots, BodySlot);
  glBegin(GL_QUADS);
  EmitQuad(RoofTop);
  glEnd();
}

void DrawFender(const TTextureSlots& slots) {
  BindSlot(slots, BodySlot);
  glBegin(GL_QUADS);
  for (const TQuadFace& face : FenderFaces)
    EmitQuad(face);
  glEnd();
}

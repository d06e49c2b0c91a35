// Flat-coloured cube and the prototype's shapes made of it. Each shape scales before it
// translates, so the lift onto the floor is in cube units.
#include "render/FlatCube.h"

#include <GL/gl.h>

namespace {
struct TFlatFace {
  GLfloat Colour[3];     // red, green, blue
  GLfloat Corners[4][3]; // emission order, clockwise seen from outside
};

// clang-format off
const TFlatFace FlatFaces[6] = {
  {{1, 0, 0},   {{1, -1, -1}, {1, -1, 1}, {1, 1, 1}, {1, 1, -1}}},       // +X
  {{0.6f, 0, 0}, {{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}}},  // -X
  {{0, 1, 0},   {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}},       // +Y
  {{0, 0.6f, 0}, {{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}}},  // -Y
  {{0, 0, 1},   {{-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}}},       // +Z
  {{0, 0, 0.6f}, {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}}},  // -Z
};
// clang-format on

// A cube scaled to the given half-sizes and lifted so that it stands on y = 0.
void DrawStandingFlatCube(GLfloat halfX, GLfloat halfY, GLfloat halfZ) {
  glPushMatrix();
  glScalef(halfX, halfY, halfZ);
  glTranslatef(0, 1, 0);
  DrawFlatCube();
  glPopMatrix();
}
} // namespace

void DrawFlatCube() {
  glBegin(GL_QUADS);
  for (const TFlatFace& face : FlatFaces) {
    glColor3fv(face.Colour);
    for (const auto& corner : face.Corners)
      glVertex3fv(corner);
  }
  glEnd();
}

void DrawFlatFloorSlab() { DrawStandingFlatCube(4.9f, 0.2f, 4.9f); }

void DrawFlatWallBlock() { DrawStandingFlatCube(4.9f, 4.9f, 4.9f); }

void DrawFlatBox() { DrawStandingFlatCube(3, 3, 3); }

// Turned upside down: its top shows the dark green of the cube's bottom.
void DrawFlatTargetBlock() {
  glPushMatrix();
  glScalef(4, 1, 4);
  glTranslatef(0, 1, 0);
  glRotatef(180, 1, 0, 0);
  DrawFlatCube();
  glPopMatrix();
}

void DrawFlatVehicle() {
  glPushMatrix();
  glTranslatef(0, 8, 0);
  glScalef(2, 2, 2);
  DrawFlatCube();
  glPopMatrix();
  glPushMatrix();
  glTranslatef(0, 3, 0);
  glScalef(3, 3, 3);
  DrawFlatCube();
  glPopMatrix();
}

// A box on a target stacks three slabs at one place; only one of them can be seen.
void DrawFlatCell(char code) {
  switch (code) {
  case CellFloor:
    DrawFlatFloorSlab();
    break;
  case CellWall:
    DrawFlatFloorSlab();
    DrawFlatWallBlock();
    break;
  case CellBox:
    DrawFlatFloorSlab();
    DrawFlatBox();
    break;
  case CellTarget:
    DrawFlatFloorSlab();
    DrawFlatTargetBlock();
    break;
  case CellBoxOnTarget:
    DrawFlatFloorSlab();
    DrawFlatFloorSlab();
    DrawFlatTargetBlock();
    DrawFlatFloorSlab();
    DrawFlatBox();
    break;
  default:
    break;
  }
}

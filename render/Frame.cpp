// Frame drawing. The camera (perspective, look-at and the panel's view rotations) lives in the
// projection matrix and the model-view matrix holds only placement, so OpenGL lights the scene
// in world coordinates.
#include "Frame.h"

#include "Lights.h"
#include "Tiles.h"
#include "Vehicle.h"

#include <GL/glu.h>

namespace {
constexpr double NearPlane = 0.1f;    // world units: the float 0.1 widened
constexpr double FarPlane = 100000;   // world units
constexpr float VehicleScale = 0.75f; // model units to world units

void SetCamera(const TGameState& game, const TViewSliders& sliders, int panelWidth, int panelHeight) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(game.ViewAngle, double(panelWidth) / double(panelHeight), NearPlane, FarPlane);
  gluLookAt(game.EyePos.X, game.EyePos.Y, game.EyePos.Z, game.PlayerPos.X, game.PlayerPos.Y, game.PlayerPos.Z,
            0, 1, 0);
  // After the look-at, so they turn the world about its origin in front of a fixed camera.
  glRotatef(sliders.ViewX, 1, 0, 0);
  glRotatef(sliders.ViewY, 0, 1, 0);
  glRotatef(sliders.ViewZ, 0, 0, 1);
}

// The vehicle's frame: its position, heading and scale, then the panel's model rotations. The
// headlight and the rotating light are placed in it, so they move and turn with the model.
void DrawVehicleAndItsLights(const TGameState& game, const TTextureSlots& slots,
                             const TViewSliders& sliders) {
  glPushMatrix();
  glTranslatef(game.PlayerPos.X, game.PlayerPos.Y, game.PlayerPos.Z);
  glRotatef(game.Heading, 0, 1, 0);
  glScalef(VehicleScale, VehicleScale, VehicleScale);
  glRotatef(sliders.VehicleX, 1, 0, 0);
  glRotatef(sliders.VehicleY, 0, 1, 0);
  glRotatef(sliders.VehicleZ, 0, 0, 1);
  PlaceHeadlight();
  PlaceRotatingLight(game.BeaconAngle);
  DrawVehicle(slots, game.WheelAngleRight, game.WheelAngleLeft);
  glPopMatrix();
}
} // namespace

// A panel of zero height has no aspect ratio: the frame is only cleared.
void DrawFrame(const TGameState& game, const TTextureSlots& textures, const TViewSliders& sliders,
               int panelWidth, int panelHeight) {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (panelHeight <= 0) return;
  SetCamera(game, sliders, panelWidth, panelHeight);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  PlaceFixedLight();
  DrawVehicleAndItsLights(game, textures, sliders);
  DrawBoard(game.Board, game.BoxSlide, textures);
}

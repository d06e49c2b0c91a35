// Frame drawing: camera, lights, the vehicle, then the board. The model-view matrix holds only
// placement, so OpenGL lights the scene in world coordinates.
#include "render/Frame.h"

#include "render/Camera.h"
#include "render/Lights.h"
#include "render/Tiles.h"
#include "render/Vehicle.h"

namespace {
constexpr float VehicleScale = 0.75f; // model units to world units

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

void DrawFrame(const TGameState& game, const TTextureSlots& textures, const TViewSliders& sliders,
               int panelWidth, int panelHeight) {
  if (!BeginFrame(game, sliders, panelWidth, panelHeight)) return;
  PlaceFixedLight();
  DrawVehicleAndItsLights(game, textures, sliders);
  DrawBoard(game.Board, game.BoxSlide, textures);
}

// The game's icon subject: the textured, lit vehicle, as it drives on the board.
#include "IconSubject.h"

#include "Lights.h"
#include "RenderState.h"
#include "Textures.h"
#include "Vehicle.h"

namespace {
TTextureSlots Slots;
} // namespace

void SetupIconSubject() {
  SetFixedRenderState();
  SetupLights();
  LoadTextures(Slots);
}

void DrawIconSubject() {
  PlaceFixedLight();
  PlaceHeadlight();
  DrawVehicle(Slots, 0, 0);
}

void ReleaseIconSubject() { DeleteTextures(Slots); }

// The game's icon subject: the textured, lit vehicle, as it drives on the board.
#include "tools/icongen/IconSubject.h"

#include "render/Lights.h"
#include "render/RenderState.h"
#include "render/Textures.h"
#include "render/Vehicle.h"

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

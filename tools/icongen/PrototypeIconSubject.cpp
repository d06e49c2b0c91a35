// The prototype's icon subject: its vehicle of two flat-coloured blocks, unlit and untextured.
#include "tools/icongen/IconSubject.h"

#include "render/FlatCube.h"
#include "render/RenderState.h"

void SetupIconSubject() { SetFixedRenderState(); }

void DrawIconSubject() { DrawFlatVehicle(); }

void ReleaseIconSubject() {}

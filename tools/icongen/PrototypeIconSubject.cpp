// The prototype's icon subject: its vehicle of two flat-coloured blocks, unlit and untextured.
#include "IconSubject.h"

#include "FlatCube.h"
#include "RenderState.h"

void SetupIconSubject() { SetFixedRenderState(); }

void DrawIconSubject() { DrawFlatVehicle(); }

void ReleaseIconSubject() {}

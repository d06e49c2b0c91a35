// The prototype draws unlit, untextured flat colours: there is no scene to set up or tear down.
#include "app/Unit1.h"

void TFormCrandel3D::SetUpScene() {}

void TFormCrandel3D::TearDownScene() {}

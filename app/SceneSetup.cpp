// The game's lit, textured scene: lights and textures made at start, textures deleted at the
// end, and the control panel's switch of the rotating light.
#include "app/Unit1.h"

#include "app/ControlPanel.h"
#include "render/Lights.h"

#include <FL/Fl_Check_Button.H>

void TFormCrandel3D::SetUpScene() {
  SetupLights();
  LoadTextures(Textures);
}

void TFormCrandel3D::TearDownScene() { DeleteTextures(Textures); }

void TFormCrandel3D::CheckBox1Click() {
  if (!SurfaceReady) return;
  PanelGL->make_current();
  SetRotatingLight(Panel1->CheckBox1->value() != 0);
}

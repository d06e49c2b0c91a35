// Light colours and material.
#include "Lights.h"

#include <GL/gl.h>

void SetupLights() {}

void SetRotatingLight(bool on) {
  if (on) glEnable(GL_LIGHT2);
  else glDisable(GL_LIGHT2);
}

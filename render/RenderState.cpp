// Fixed render state and viewport.
#include "render/RenderState.h"

#include "game/Configuration.h"

#include <GL/gl.h>

void SetFixedRenderState() {
  glEnable(GL_DEPTH_TEST);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  // The prototype's flat colours need no texturing, normals or shading model.
  if constexpr (IsPrototype) return;
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_NORMALIZE);
  glShadeModel(GL_SMOOTH);
}

void SetViewport(int width, int height) { glViewport(0, 0, width, height); }

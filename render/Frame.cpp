// Frame drawing.
#include "Frame.h"

void DrawFrame(const TGameState&, const TTextureSlots&, const TViewSliders&, int, int) {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

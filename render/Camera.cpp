// The start of every frame, the game's and the prototype's alike.
#include "render/Camera.h"

#include <GL/glu.h>

namespace {
constexpr double NearPlane = 0.1f;  // world units: the float 0.1 widened
constexpr double FarPlane = 100000; // world units

void SetCamera(const TGameState& game, const TViewSliders& sliders, int panelWidth, int panelHeight) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(game.ViewAngle, double(panelWidth) / double(panelHeight), NearPlane, FarPlane);
  gluLookAt(game.EyePos.X, game.EyePos.Y, game.EyePos.Z, game.PlayerPos.X, game.PlayerPos.Y, game.PlayerPos.Z,
            0, 1, 0);
  // After the look-at, so they turn the world about its origin in front of a fixed camera.
  glRotatef(sliders.ViewX, 1, 0, 0);
  glRotatef(sliders.ViewY, 0, 1, 0);
  glRotatef(sliders.ViewZ, 0, 0, 1);
}
} // namespace

bool BeginFrame(const TGameState& game, const TViewSliders& sliders, int panelWidth, int panelHeight) {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (panelHeight <= 0) return false;
  SetCamera(game, sliders, panelWidth, panelHeight);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  return true;
}

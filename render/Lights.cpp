// Light colours, spot parameters and material, and the placement of the three lights.
#include "render/Lights.h"

#include <GL/gl.h>

namespace {
constexpr float SpotCutoff = 90;          // degrees: each light lights the half-space before it
constexpr float FixedLightExponent = 100; // a narrow bright centre on the board's middle
constexpr float CarLightExponent = 10;
constexpr float Shininess = 80;

const GLfloat GlobalAmbient[] = {0.2f, 0.2f, 0.2f, 1.0f};
const GLfloat WhiteAmbient[] = {0.3f, 0.3f, 0.3f, 1.0f};
const GLfloat WhiteDiffuse[] = {0.4f, 0.4f, 0.4f, 1.0f};
const GLfloat WhiteSpecular[] = {1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat YellowAmbient[] = {0.3f, 0.3f, 0.0f, 1.0f};
const GLfloat YellowDiffuse[] = {0.2f, 0.2f, 0.0f, 1.0f};
const GLfloat YellowSpecular[] = {0.5f, 0.5f, 0.0f, 1.0f};
const GLfloat MaterialAmbient[] = {0.7f, 0.7f, 0.7f, 1.0f};
const GLfloat MaterialDiffuse[] = {0.6f, 0.6f, 0.6f, 1.0f};
const GLfloat MaterialSpecular[] = {0.7f, 0.7f, 0.7f, 1.0f};

// Positions are homogeneous with w = 1: all three lights are positional.
const GLfloat FixedLightPosition[] = {200, 300, 100, 1};   // world units
const GLfloat FixedLightDirection[] = {-200, -300, -100};  // at the board's centre
const GLfloat HeadlightPosition[] = {0, 4.5f, 0, 1};       // model units, above the origin
const GLfloat HeadlightDirection[] = {0, 0, 1};            // forward
const GLfloat RotatingLightPosition[] = {0, 10, -2.5f, 1}; // model units, on the roof
const GLfloat RotatingLightDirection[] = {0, 0, 1};        // forward at angle 0

void SetLightColours(GLenum light, const GLfloat* ambient, const GLfloat* diffuse, const GLfloat* specular,
                     float exponent) {
  glLightfv(light, GL_AMBIENT, ambient);
  glLightfv(light, GL_DIFFUSE, diffuse);
  glLightfv(light, GL_SPECULAR, specular);
  glLightf(light, GL_SPOT_CUTOFF, SpotCutoff);
  glLightf(light, GL_SPOT_EXPONENT, exponent);
}
} // namespace

void SetupLights() {
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, GlobalAmbient);
  SetLightColours(GL_LIGHT0, WhiteAmbient, WhiteDiffuse, WhiteSpecular, FixedLightExponent);
  glEnable(GL_LIGHT0);
  SetLightColours(GL_LIGHT1, WhiteAmbient, WhiteDiffuse, WhiteSpecular, CarLightExponent);
  glEnable(GL_LIGHT1);
  SetLightColours(GL_LIGHT2, YellowAmbient, YellowDiffuse, YellowSpecular, CarLightExponent);
  glEnable(GL_LIGHTING);
  glMaterialfv(GL_FRONT, GL_AMBIENT, MaterialAmbient);
  glMaterialfv(GL_FRONT, GL_DIFFUSE, MaterialDiffuse);
  glMaterialfv(GL_FRONT, GL_SPECULAR, MaterialSpecular);
  glMaterialf(GL_FRONT, GL_SHININESS, Shininess);
}

void SetRotatingLight(bool on) {
  if (on)
    glEnable(GL_LIGHT2);
  else
    glDisable(GL_LIGHT2);
}

void PlaceFixedLight() {
  glLightfv(GL_LIGHT0, GL_POSITION, FixedLightPosition);
  glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, FixedLightDirection);
}

void PlaceHeadlight() {
  glLightfv(GL_LIGHT1, GL_POSITION, HeadlightPosition);
  glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, HeadlightDirection);
}

void PlaceRotatingLight(float beaconAngle) {
  glPushMatrix();
  glLightfv(GL_LIGHT2, GL_POSITION, RotatingLightPosition);
  glRotatef(beaconAngle, 0, 1, 0);
  glLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, RotatingLightDirection);
  glPopMatrix();
}

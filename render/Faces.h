// A flat quad given as data: one normal and four vertices with their texture coordinates, wound
// clockwise seen from the side the normal points to (clockwise faces are the front faces).
#pragma once

#include <GL/gl.h>

struct TQuadVertex {
  GLfloat S, T;    // texture coordinate
  GLfloat X, Y, Z; // model units
};

struct TQuadFace {
  GLfloat Normal[3];       // not necessarily unit length; GL_NORMALIZE is on
  TQuadVertex Vertices[4]; // in emission order
};

// The face's normal, then each vertex preceded by its texture coordinate; inside glBegin(GL_QUADS).
inline void EmitQuad(const TQuadFace& face) {
  glNormal3fv(face.Normal);
  for (const TQuadVertex& v : face.Vertices) {
    glTexCoord2f(v.S, v.T);
    glVertex3f(v.X, v.Y, v.Z);
  }
}

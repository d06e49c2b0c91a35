// Feedback capture: the window coordinates Mesa returns are unprojected with the matrices and
// viewport that were current when the capture began.
#include "Feedback.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {
constexpr int FeedbackCapacity = 1 << 20;  // floats
constexpr int ValuesPerVertex = 3 + 4 + 4; // GL_3D_COLOR_TEXTURE in RGBA mode

TPoint3D Cross(const TPoint3D& a, const TPoint3D& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
} // namespace

TPoint3D TFeedbackTriangle::WindingNormal() const { return Cross(V[1].P - V[0].P, V[2].P - V[0].P); }

TPoint3D TFeedbackTriangle::Centroid() const {
  return TPoint3D((V[0].P.X + V[1].P.X + V[2].P.X) / 3, (V[0].P.Y + V[1].P.Y + V[2].P.Y) / 3,
                  (V[0].P.Z + V[1].P.Z + V[2].P.Z) / 3);
}

double Dot(const TPoint3D& a, const TPoint3D& b) {
  return double(a.X) * b.X + double(a.Y) * b.Y + double(a.Z) * b.Z;
}

bool Near(const TPoint3D& p, const TPoint3D& q, float tolerance) {
  return std::fabs(p.X - q.X) <= tolerance && std::fabs(p.Y - q.Y) <= tolerance &&
         std::fabs(p.Z - q.Z) <= tolerance;
}

std::vector<TFeedbackTriangle> CaptureTriangles(const std::function<void()>& draw) {
  GLdouble modelView[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);

  std::vector<GLfloat> buffer(FeedbackCapacity);
  glFeedbackBuffer(FeedbackCapacity, GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint count = glRenderMode(GL_RENDER);

  std::vector<TFeedbackTriangle> triangles;
  for (GLint i = 0; i >= 0 && i < count;) {
    const int token = int(buffer[i]);
    if (token == GL_PASS_THROUGH_TOKEN) {
      i += 2;
      continue;
    }
    if (token != GL_POLYGON_TOKEN || int(buffer[i + 1]) != 3) {
      ADD_FAILURE() << "unexpected feedback token " << token;
      break;
    }
    TFeedbackTriangle triangle;
    for (int v = 0; v < 3; ++v) {
      const GLfloat* values = &buffer[i + 2 + v * ValuesPerVertex];
      GLdouble x, y, z;
      gluUnProject(values[0], values[1], values[2], modelView, projection, viewport, &x, &y, &z);
      triangle.V[v] = {TPoint3D(float(x), float(y), float(z)), values[7], values[8]};
    }
    triangles.push_back(triangle);
    i += 2 + 3 * ValuesPerVertex;
  }
  return triangles;
}

TPoint3D CubeFaceOf(const TFeedbackTriangle& triangle) {
  const TPoint3D c = triangle.Centroid();
  const float ax = std::fabs(c.X), ay = std::fabs(c.Y), az = std::fabs(c.Z);
  if (ax >= ay && ax >= az) return {c.X > 0 ? 1.f : -1.f, 0, 0};
  if (ay >= az) return {0, c.Y > 0 ? 1.f : -1.f, 0};
  return {0, 0, c.Z > 0 ? 1.f : -1.f};
}

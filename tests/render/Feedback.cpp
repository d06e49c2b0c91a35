// Feedback capture: the window coordinates Mesa returns are unprojected with the matrices and
// viewport that were current when the capture began.
#include "tests/render/Feedback.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {
// Runs a drawing routine in OpenGL feedback mode and decodes the returned floats into triangles
// that tests can measure. CaptureTriangles is the base: it notes the matrices, draws, and walks
// the token stream. CaptureLitNormals calls it six times under different lights and recovers
// normals from the colours, and NormalsPointOutOfTheFront compares those with the winding. Results
// are matched by index, so a draw must emit the same triangles each time and leave the matrices as
// it found them.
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
  // Read before the draw, which may change the matrices while it runs.
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);

  std::vector<GLfloat> buffer(FeedbackCapacity);
  // The buffer has to be named before feedback mode is entered.
  glFeedbackBuffer(FeedbackCapacity, GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  // Leaving feedback mode returns the number of floats written, or a negative number if they did
  // not fit; the loop below then does not run and the result is empty.
  const GLint count = glRenderMode(GL_RENDER);

  std::vector<TFeedbackTriangle> triangles;
  for (GLint i = 0; i >= 0 && i < count;) {
    const int token = int(buffer[i]);
    if (token == GL_PASS_THROUGH_TOKEN) {
      // Skips the token and its one value.
      i += 2;
      continue;
    }
    if (token != GL_POLYGON_TOKEN || int(buffer[i + 1]) != 3) {
      ADD_FAILURE() << "unexpected feedback token " << token;
      break;
    }
    TFeedbackTriangle triangle;
    for (int v = 0; v < 3; ++v) {
      // After the token and the vertex count come 11 floats per vertex: window x, y, z at 0,
      // colour at 3, texture coordinates at 7. Vertex 1 of a triangle at i starts at i + 13, and
      // the next token is at i + 35.
      const GLfloat* values = &buffer[i + 2 + v * ValuesPerVertex];
      GLdouble x, y, z;
      gluUnProject(values[0], values[1], values[2], modelView, projection, viewport, &x, &y, &z);
      triangle.V[v] = {
          TPoint3D(float(x), float(y), float(z)), values[7], values[8], {values[3], values[4], values[5]}};
    }
    triangles.push_back(triangle);
    i += 2 + 3 * ValuesPerVertex;
  }
  return triangles;
}

TPoint3D CubeFaceOf(const TFeedbackTriangle& triangle) {
  const TPoint3D c = triangle.Centroid();
  const float ax = std::fabs(c.X), ay = std::fabs(c.Y), az = std::fabs(c.Z);
  // The centroid is largest along the face's axis: (0.33, -0.33, 1) gives +Z. Ties go to X, then
  // Y.
  if (ax >= ay && ax >= az) return {c.X > 0 ? 1.f : -1.f, 0, 0};
  if (ay >= az) return {0, c.Y > 0 ? 1.f : -1.f, 0};
  return {0, 0, c.Z > 0 ? 1.f : -1.f};
}

std::vector<std::array<TPoint3D, 3>> CaptureLitNormals(const std::function<void()>& draw) {
  const GLfloat white[] = {1, 1, 1, 1}, black[] = {0, 0, 0, 1};
  glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT);
  for (GLenum light = GL_LIGHT1; light <= GL_LIGHT7; ++light)
    glDisable(light);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  // With ambient, specular and emission black, the lit colour is the diffuse term alone.
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
  glLightfv(GL_LIGHT0, GL_AMBIENT, black);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_SPECULAR, black);
  glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);

  std::vector<TFeedbackTriangle> lit[6];
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = 0; sign < 2; ++sign) {
      GLfloat direction[4] = {0, 0, 0, 0}; // w = 0: a directional light, toward the lit surface's normal
      direction[axis] = sign == 0 ? 1.f : -1.f;
      // OpenGL transforms the direction by the modelview matrix at this call, which ties it to the
      // frame current at capture start.
      glLightfv(GL_LIGHT0, GL_POSITION, direction);
      lit[2 * axis + sign] = CaptureTriangles(draw);
    }
  glPopAttrib();

  std::vector<std::array<TPoint3D, 3>> normals(lit[0].size());
  for (const auto& capture : lit)
    if (capture.size() != normals.size()) {
      ADD_FAILURE() << "the draw emits different triangles from one capture to the next";
      return {};
    }
  for (std::size_t i = 0; i < normals.size(); ++i)
    for (int v = 0; v < 3; ++v) {
      float n[3];
      // For n = (0.6, -0.8, 0) the +Y light gives 0 and the -Y light 0.8, so the Y component is
      // -0.8.
      for (int axis = 0; axis < 3; ++axis)
        n[axis] = lit[2 * axis][i].V[v].Colour[0] - lit[2 * axis + 1][i].V[v].Colour[0];
      normals[i][v] = TPoint3D(n[0], n[1], n[2]);
    }
  return normals;
}

::testing::AssertionResult NormalsPointOutOfTheFront(const std::function<void()>& draw, double minCosine) {
  const auto triangles = CaptureTriangles(draw);
  const auto normals = CaptureLitNormals(draw);
  if (triangles.empty() || normals.size() != triangles.size())
    return ::testing::AssertionFailure()
           << triangles.size() << " triangles, " << normals.size() << " normals";
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    const TPoint3D winding = triangles[i].WindingNormal();
    const double windingLength = std::sqrt(Dot(winding, winding));
    // A triangle without area has no plane normal to compare with.
    if (windingLength < 1e-6) continue;
    for (int v = 0; v < 3; ++v) {
      const TPoint3D& n = normals[i][v];
      // A lit normal of zero length is given cosine -1, so it fails for any minCosine above -1.
      const double length = std::sqrt(Dot(n, n));
      // A clockwise front face has its winding normal pointing inward.
      const double cosine = length > 0 ? -Dot(n, winding) / (length * windingLength) : -1;
      if (cosine < minCosine)
        return ::testing::AssertionFailure()
               << "triangle " << i << " vertex " << v << ": lit normal (" << n.X << ", " << n.Y << ", " << n.Z
               << ") is at cosine " << cosine << " to its front side";
    }
  }
  return ::testing::AssertionSuccess();
}

// What the cube, torus and disc emit, read back through feedback mode with culling off: faces,
// their order and winding, the torus's strips and extents, the disc's rim.
#include "render/Shapes.h"
#include "tests/render/Feedback.h"
#include "tests/render/OffscreenContext.h"

#include <GL/gl.h>

#include <cmath>

namespace {
constexpr double Pi = 3.14159265358979;

class ShapesTest : public TRenderTest {
protected:
  void SetUp() override {
    TRenderTest::SetUp();
    glGenTextures(TextureSlotCount, Slots.Names);
    glDisable(GL_CULL_FACE); // feedback then shows back faces too, so nothing hides a wrong winding
  }
  void TearDown() override { glDeleteTextures(TextureSlotCount, Slots.Names); }

  TTextureSlots Slots;
};

// Each quad arrives as two triangles; the face of every pair, in order.
std::vector<TPoint3D> QuadFaces(const std::vector<TFeedbackTriangle>& triangles) {
  std::vector<TPoint3D> faces;
  for (std::size_t i = 0; i + 1 < triangles.size(); i += 2) {
    const TPoint3D face = CubeFaceOf(triangles[i]);
    EXPECT_FALSE(CubeFaceOf(triangles[i + 1]) != face) << "the two halves of quad " << i / 2 << " differ";
    faces.push_back(face);
  }
  return faces;
}

GLuint BoundTexture() {
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  return GLuint(bound);
}
} // namespace

TEST_F(ShapesTest, CubeDrawsItsFacesInOrderAndSkipsSlotZero) {
  SetOrthographicView(2);
  auto triangles = CaptureTriangles([&] { DrawCube(Slots, 1, 1, 1, 0, 1, 1); });
  ASSERT_EQ(triangles.size(), 10u) << "five quads, no bottom";
  const std::vector<TPoint3D> faces = QuadFaces(triangles);
  const TPoint3D expected[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int i = 0; i < 5; ++i)
    EXPECT_FALSE(faces[i] != expected[i]) << "face " << i;
  EXPECT_EQ(BoundTexture(), Slots.Names[1]);

  triangles = CaptureTriangles([&] { DrawCube(Slots, 10, 10, 10, 0, 0, 0); });
  ASSERT_EQ(triangles.size(), 6u);
  const std::vector<TPoint3D> sides = QuadFaces(triangles);
  EXPECT_FALSE(sides[0] != TPoint3D(1, 0, 0));
  EXPECT_FALSE(sides[1] != TPoint3D(-1, 0, 0));
  EXPECT_FALSE(sides[2] != TPoint3D(0, 1, 0));
  EXPECT_EQ(BoundTexture(), Slots.Names[10]);

  glBindTexture(GL_TEXTURE_2D, Slots.Names[4]);
  EXPECT_TRUE(CaptureTriangles([&] { DrawCube(Slots, 0, 0, 0, 0, 0, 0); }).empty());
  EXPECT_EQ(BoundTexture(), Slots.Names[4]) << "an empty cube binds nothing";
}

// Every face is clockwise seen from outside; on the four sides s grows to the viewer's right and
// t upward; on the top s grows toward -X and t toward +Z, on the bottom s toward -Z and t toward +X.
TEST_F(ShapesTest, CubeFacesAreClockwiseFromOutsideWithUprightTextures) {
  SetOrthographicView(2);
  const auto triangles = CaptureTriangles([&] { DrawCube(Slots, 1, 2, 3, 4, 5, 6); });
  ASSERT_EQ(triangles.size(), 12u);
  for (const TFeedbackTriangle& triangle : triangles) {
    const TPoint3D out = CubeFaceOf(triangle);
    EXPECT_LT(Dot(triangle.WindingNormal(), out), 0) << "counter-clockwise face " << out.X << out.Y << out.Z;
    for (const TFeedbackVertex& v : triangle.V) {
      float s, t;
      if (out.Y > 0)
        s = (1 - v.P.X) / 2, t = (1 + v.P.Z) / 2;
      else if (out.Y < 0)
        s = (1 - v.P.Z) / 2, t = (1 + v.P.X) / 2;
      else {
        const TPoint3D right(out.Z, 0, -out.X); // (-out) x (+Y): looking along -out with +Y up
        s = float((1 + Dot(v.P, right)) / 2), t = (1 + v.P.Y) / 2;
      }
      EXPECT_NEAR(v.S, s, 1e-3) << "face " << out.X << out.Y << out.Z;
      EXPECT_NEAR(v.T, t, 1e-3) << "face " << out.X << out.Y << out.Z;
    }
  }
}

TEST_F(ShapesTest, TorusIsOneOutwardStripPerRingSegmentWithinItsExtents) {
  constexpr int Ring = 40, Tube = 40;
  constexpr float R = 1.75f, r = 0.75f;
  SetOrthographicView(3);
  const auto triangles = CaptureTriangles([&] { DrawTorus(Ring, Tube, R, r); });
  ASSERT_EQ(triangles.size(), std::size_t(Ring * 2 * Tube)) << "40 strips of 82 vertices";
  float nearest = 10, farthest = 0;
  bool outerPointWithT0 = false;
  for (std::size_t k = 0; k < triangles.size(); ++k) {
    const int strip = int(k / (2 * Tube));
    const TFeedbackTriangle& triangle = triangles[k];
    for (const TFeedbackVertex& v : triangle.V) {
      const float radial = std::hypot(v.P.X, v.P.Y);
      nearest = std::min(nearest, radial), farthest = std::max(farthest, radial);
      ASSERT_LE(std::fabs(v.P.Z), r + 1e-3f);
      double angle = std::atan2(v.P.Y, v.P.X);
      if (angle < -1e-4) angle += 2 * Pi;
      if (strip == Ring - 1 && angle < 1e-3) angle = 2 * Pi; // the last strip closes at 2 pi
      ASSERT_GE(angle, strip * 2 * Pi / Ring - 1e-3) << "strip " << strip;
      ASSERT_LE(angle, (strip + 1) * 2 * Pi / Ring + 1e-3) << "strip " << strip;
      ASSERT_TRUE(std::fabs(v.S - float(strip) / Ring) < 1e-5 ||
                  std::fabs(v.S - float(strip + 1) / Ring) < 1e-5);
      if (Near(v.P, TPoint3D(2.5f, 0, 0)) && v.T == 0) outerPointWithT0 = true;
    }
    // The clockwise side faces away from the tube's centre line.
    const TPoint3D c = triangle.Centroid();
    const float radial = std::hypot(c.X, c.Y);
    const TPoint3D fromTube(c.X - R * c.X / radial, c.Y - R * c.Y / radial, c.Z);
    ASSERT_LT(Dot(triangle.WindingNormal(), fromTube), 0) << "triangle " << k;
  }
  EXPECT_NEAR(nearest, R - r, 1e-3);
  EXPECT_NEAR(farthest, R + r, 1e-3);
  EXPECT_TRUE(outerPointWithT0) << "vertex (2.5, 0, 0) with t = 0";
}

TEST_F(ShapesTest, DiscFansRimPointsFrom360DownTo0ClockwiseFromAbove) {
  constexpr float Radius = 2;
  SetOrthographicView(3);
  const auto triangles = CaptureTriangles([&] { DrawDisc(10, Radius); });
  ASSERT_EQ(triangles.size(), 10u);
  auto rimPoint = [](int k) {
    const double a = (360.0 - 36 * k) * Pi / 180;
    return TPoint3D(float(Radius * std::sin(a)), 0, float(Radius * std::cos(a)));
  };
  for (int k = 0; k < 10; ++k) {
    const TFeedbackTriangle& triangle = triangles[k];
    int centre = 0, first = 0, second = 0;
    for (const TFeedbackVertex& v : triangle.V) {
      if (Near(v.P, TPoint3D(0, 0, 0))) {
        ++centre;
        EXPECT_EQ(v.S, 0.f);
        EXPECT_EQ(v.T, 0.f);
        continue;
      }
      EXPECT_EQ(v.S, 0.f);
      EXPECT_EQ(v.T, 1.f);
      first += Near(v.P, rimPoint(k));
      second += Near(v.P, rimPoint(k + 1));
    }
    EXPECT_EQ(centre + first + second, 3)
        << "triangle " << k << " spans rim points " << k << " and " << k + 1;
    EXPECT_LT(Dot(triangle.WindingNormal(), TPoint3D(0, 1, 0)), 0) << "clockwise seen from +Y";
  }
}

TEST_F(ShapesTest, SegmentCountsBelowOneDrawNothing) {
  SetOrthographicView(3);
  EXPECT_TRUE(CaptureTriangles([] { DrawTorus(0, 40, 1, 0.5f); }).empty());
  EXPECT_TRUE(CaptureTriangles([] { DrawTorus(40, -1, 1, 0.5f); }).empty());
  EXPECT_TRUE(CaptureTriangles([] { DrawDisc(0, 1); }).empty());
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Lighting sees each face's normal pointing out of its front side: the cube's six faces and the
// disc exactly, the torus with the normal of its tube's surface at each vertex.
TEST_F(ShapesTest, LightingSeesEveryNormalPointingOutward) {
  SetOrthographicView(3);
  EXPECT_TRUE(NormalsPointOutOfTheFront([&] { DrawCube(Slots, 1, 2, 3, 4, 5, 6); }, 0.9999)) << "cube";
  EXPECT_TRUE(NormalsPointOutOfTheFront([] { DrawDisc(10, 2); }, 0.9999)) << "disc";

  constexpr float R = 1.75f, r = 0.75f;
  const auto draw = [&] { DrawTorus(40, 40, R, r); };
  const auto triangles = CaptureTriangles(draw);
  const auto normals = CaptureLitNormals(draw);
  ASSERT_EQ(normals.size(), triangles.size());
  for (std::size_t i = 0; i < triangles.size(); ++i)
    for (int v = 0; v < 3; ++v) {
      const TPoint3D& p = triangles[i].V[v].P;
      const float radial = std::hypot(p.X, p.Y);
      const TPoint3D fromTube((p.X - R * p.X / radial) / r, (p.Y - R * p.Y / radial) / r, p.Z / r);
      ASSERT_TRUE(Near(normals[i][v], fromTube, 2e-3f))
          << "torus triangle " << i << " vertex " << v << ": (" << normals[i][v].X << ", " << normals[i][v].Y
          << ", " << normals[i][v].Z << ")";
    }
}

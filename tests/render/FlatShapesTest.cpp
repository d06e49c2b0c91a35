// The prototype's drawing: the flat-coloured cube's faces, winding and exact unlit colours, and
// the tiles and vehicle built from it.
#include "Configuration.h"
#include "Feedback.h"
#include "FlatCube.h"
#include "OffscreenContext.h"

#include <GL/gl.h>

#include <algorithm>

static_assert(IsPrototype, "these tests run against the prototype's build of the drawing");

namespace {
struct TYRange {
  float Low = 1e9f, High = -1e9f;
};

TYRange HeightsOf(const std::vector<TFeedbackTriangle>& triangles) {
  TYRange range;
  for (const auto& triangle : triangles)
    for (const auto& vertex : triangle.V) {
      range.Low = std::min(range.Low, vertex.P.Y);
      range.High = std::max(range.High, vertex.P.Y);
    }
  return range;
}

float WidestX(const std::vector<TFeedbackTriangle>& triangles, float aboveY) {
  float widest = 0;
  for (const auto& triangle : triangles)
    for (const auto& vertex : triangle.V)
      if (vertex.P.Y > aboveY) widest = std::max(widest, std::abs(vertex.P.X));
  return widest;
}

struct TFaceView {
  const char* Face;
  float Angle, AxisX, AxisY; // turns that face toward the viewer on +Z
  TRgb Colour;
};

class FlatShapesTest : public TRenderTest {};
} // namespace

TEST_F(FlatShapesTest, CubeEmitsAllSixFacesInOrderWoundClockwiseFromOutside) {
  SetOrthographicView(2);
  glDisable(GL_CULL_FACE);
  const auto triangles = CaptureTriangles(DrawFlatCube);
  ASSERT_EQ(triangles.size(), 12u);
  const TPoint3D order[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    const TPoint3D face = order[i / 2];
    EXPECT_FALSE(CubeFaceOf(triangles[i]) != face) << "triangle " << i;
    EXPECT_LT(Dot(triangles[i].WindingNormal(), face), 0) << "triangle " << i << " is not clockwise outside";
  }
}

// Unlit and untextured, every face shows exactly its colour; with culling on, a face wound the
// wrong way would show the colour of the face behind it.
TEST_F(FlatShapesTest, EachFaceShowsItsExactColour) {
  const TFaceView views[] = {
      {"+X", -90, 0, 1, {255, 0, 0}}, {"-X", 90, 0, 1, {153, 0, 0}}, {"+Y", 90, 1, 0, {0, 255, 0}},
      {"-Y", -90, 1, 0, {0, 153, 0}}, {"+Z", 0, 0, 1, {0, 0, 255}},  {"-Z", 180, 0, 1, {0, 0, 153}},
  };
  for (const TFaceView& view : views) {
    SetOrthographicView(2);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glRotatef(view.Angle, view.AxisX, view.AxisY, 0);
    EXPECT_TRUE(DrawsCleanly(DrawFlatCube));
    const TRgb pixel = Context.ReadPixel(Width / 2, Height / 2);
    EXPECT_EQ(pixel.R, view.Colour.R) << view.Face;
    EXPECT_EQ(pixel.G, view.Colour.G) << view.Face;
    EXPECT_EQ(pixel.B, view.Colour.B) << view.Face;
  }
}

// Seen from above, a target shows the dark green of the upside-down cube's bottom.
TEST_F(FlatShapesTest, TargetBlockShowsDarkGreenOnTop) {
  SetOrthographicView(6);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glRotatef(90, 1, 0, 0);
  EXPECT_TRUE(DrawsCleanly([] { DrawFlatCell(CellTarget); }));
  const TRgb pixel = Context.ReadPixel(Width / 2, Height / 2);
  EXPECT_EQ(pixel.R, 0);
  EXPECT_EQ(pixel.G, 153);
  EXPECT_EQ(pixel.B, 0);
}

TEST_F(FlatShapesTest, CellsDrawTheirBlocksStandingOnTheFloor) {
  struct TCellCase {
    char Code;
    std::size_t Cubes;
    float Top; // world units
  };
  const TCellCase cells[] = {
      {CellFloor, 1, 0.4f},    {CellWall, 2, 9.8f}, {CellBox, 2, 6}, {CellTarget, 2, 2},
      {CellBoxOnTarget, 5, 6}, {CellEmpty, 0, 0},   {0, 0, 0}};
  glDisable(GL_CULL_FACE);
  for (const TCellCase& cell : cells) {
    SetOrthographicView(12);
    const auto triangles = CaptureTriangles([&] { DrawFlatCell(cell.Code); });
    EXPECT_EQ(triangles.size(), 12 * cell.Cubes) << "cell '" << cell.Code << "'";
    if (triangles.empty()) continue;
    const TYRange heights = HeightsOf(triangles);
    EXPECT_NEAR(heights.Low, 0, 1e-4) << "cell '" << cell.Code << "'";
    EXPECT_NEAR(heights.High, cell.Top, 1e-4) << "cell '" << cell.Code << "'";
    EXPECT_TRUE(DrawsCleanly([&] { DrawFlatCell(cell.Code); }));
  }
}

TEST_F(FlatShapesTest, VehicleIsAHeadBlockOverABodyBlock) {
  SetOrthographicView(12);
  glDisable(GL_CULL_FACE);
  const auto triangles = CaptureTriangles(DrawFlatVehicle);
  ASSERT_EQ(triangles.size(), 24u);
  const std::vector<TFeedbackTriangle> head(triangles.begin(), triangles.begin() + 12);
  const std::vector<TFeedbackTriangle> body(triangles.begin() + 12, triangles.end());
  EXPECT_NEAR(HeightsOf(head).Low, 6, 1e-4);
  EXPECT_NEAR(HeightsOf(head).High, 10, 1e-4);
  EXPECT_NEAR(WidestX(head, -1), 2, 1e-4);
  EXPECT_NEAR(HeightsOf(body).Low, 0, 1e-4);
  EXPECT_NEAR(HeightsOf(body).High, 6, 1e-4);
  EXPECT_NEAR(WidestX(body, -1), 3, 1e-4);
  EXPECT_TRUE(DrawsCleanly(DrawFlatVehicle));
}

// The prototype's drawing: the flat-coloured cube's faces, winding and exact unlit colours, and
// the tiles and vehicle built from it.
#include "game/Configuration.h"
#include "leveldata/ScriptedHost.h"
#include "render/FlatCube.h"
#include "render/Frame.h"
#include "tests/render/Feedback.h"
#include "tests/render/OffscreenContext.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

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

// The prototype's frame draws a slab on the vehicle's cell, whatever that cell holds (here an
// empty board), then the vehicle turned by its heading: red on its +X side and blue on its +Z
// side, which at heading 90 face world -Z and +X.
TEST_F(FlatShapesTest, FrameMarksTheVehiclesCellAndTurnsTheVehicleByItsHeading) {
  struct TFrameCase {
    TPoint Cell;
    TPoint3D Position; // world units
    float Heading;     // degrees
    TPoint3D RedSide, BlueSide;
  };
  const TFrameCase cases[] = {
      {{0, 0}, {0, 0, 0}, 0, {1, 0, 0}, {0, 0, 1}}, // no start cell: the vehicle at the origin
      {{12, 7}, {25, 0, -25}, 0, {1, 0, 0}, {0, 0, 1}},
      {{12, 7}, {25, 0, -25}, 90, {0, 0, -1}, {1, 0, 0}},
  };
  TScriptedHost host;
  TGameState game{host};
  game.Board.fill(CellEmpty);
  game.ViewAngle = 80;
  TTextureSlots noTextures;
  glDisable(GL_CULL_FACE);
  for (const TFrameCase& c : cases) {
    game.PlayerCell = c.Cell;
    game.PlayerPos = game.PlayerTarget = c.Position;
    game.Heading = game.HeadingTarget = c.Heading;
    game.EyePos = TPoint3D(0, 250, 200);
    DrawFrame(game, noTextures, {}, Width, Height); // the frame's matrices, to unproject with
    const auto triangles = CaptureTriangles([&] { DrawFrame(game, noTextures, {}, Width, Height); });
    ASSERT_EQ(triangles.size(), 12u + 24u) << "the slab and the vehicle's two blocks";

    TPoint3D min(1e9f, 1e9f, 1e9f), max(-1e9f, -1e9f, -1e9f);
    for (std::size_t i = 0; i < 12; ++i)
      for (const auto& v : triangles[i].V) {
        min = {std::min(min.X, v.P.X), std::min(min.Y, v.P.Y), std::min(min.Z, v.P.Z)};
        max = {std::max(max.X, v.P.X), std::max(max.Y, v.P.Y), std::max(max.Z, v.P.Z)};
      }
    const TPoint3D centre(CellToWorld(c.Cell.X), 0, CellToWorld(c.Cell.Y));
    // Unprojected from far away through a deep perspective: a tenth of a unit is all the depth
    // buffer's precision allows, and a slab on another cell lies 10 units off.
    EXPECT_TRUE(Near(min, centre + TPoint3D(-4.9f, 0, -4.9f), 0.25f) &&
                Near(max, centre + TPoint3D(4.9f, 0.4f, 4.9f), 0.25f))
        << "slab on cell " << c.Cell.X << ", " << c.Cell.Y << " spans " << min.X << ".." << max.X << ", "
        << min.Z << ".." << max.Z;

    int red = 0, blue = 0;
    for (std::size_t i = 12; i < triangles.size(); ++i) {
      const TPoint3D inward = triangles[i].WindingNormal(); // clockwise faces: the normal points in
      const float* colour = triangles[i].V[0].Colour;
      if (Dot(inward, c.RedSide) < -0.99 * std::sqrt(Dot(inward, inward))) {
        ++red;
        EXPECT_TRUE(colour[0] == 1 && colour[1] == 0 && colour[2] == 0) << "heading " << c.Heading;
      }
      if (Dot(inward, c.BlueSide) < -0.99 * std::sqrt(Dot(inward, inward))) {
        ++blue;
        EXPECT_TRUE(colour[0] == 0 && colour[1] == 0 && colour[2] == 1) << "heading " << c.Heading;
      }
    }
    EXPECT_EQ(red, 4) << "two triangles on each block face that way";
    EXPECT_EQ(blue, 4);
  }
}

// What the board's tiles emit, and how the board draws a box in the middle of a push.
#include "Tiles.h"
#include "Feedback.h"
#include "OffscreenContext.h"

#include <GL/gl.h>

#include <algorithm>

namespace {
struct TBounds {
  TPoint3D Min{1e9f, 1e9f, 1e9f}, Max{-1e9f, -1e9f, -1e9f};
  void Add(const TPoint3D& p) {
    Min = {std::min(Min.X, p.X), std::min(Min.Y, p.Y), std::min(Min.Z, p.Z)};
    Max = {std::max(Max.X, p.X), std::max(Max.Y, p.Y), std::max(Max.Z, p.Z)};
  }
};

TBounds BoundsOf(const std::vector<TFeedbackTriangle>& triangles, std::size_t first, std::size_t count) {
  TBounds bounds;
  for (std::size_t i = first; i < first + count && i < triangles.size(); ++i)
    for (const TFeedbackVertex& v : triangles[i].V)
      bounds.Add(v.P);
  return bounds;
}

::testing::AssertionResult SpansBox(const TBounds& b, TPoint3D min, TPoint3D max) {
  if (Near(b.Min, min, 1e-2f) && Near(b.Max, max, 1e-2f)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "spans (" << b.Min.X << "," << b.Min.Y << "," << b.Min.Z << ")..("
                                       << b.Max.X << "," << b.Max.Y << "," << b.Max.Z << ")";
}

class TilesTest : public TRenderTest {
protected:
  void SetUp() override {
    TRenderTest::SetUp();
    glGenTextures(TextureSlotCount, Slots.Names);
    glDisable(GL_CULL_FACE);
    Board.fill(CellEmpty);
  }
  void TearDown() override { glDeleteTextures(TextureSlotCount, Slots.Names); }
  std::vector<TFeedbackTriangle> CaptureBoard() {
    SetOrthographicView(110);
    return CaptureTriangles([&] { DrawBoard(Board, Slide, Slots); });
  }

  TTextureSlots Slots;
  TBoard Board;
  TBoxSlide Slide;
};
} // namespace

TEST_F(TilesTest, WallCellIsAFloorSquareUnderAnOpenBottomedBlock) {
  SetOrthographicView(12);
  const auto triangles = CaptureTriangles([&] { DrawWallTile(Slots); });
  ASSERT_EQ(triangles.size(), 12u) << "six quads";
  EXPECT_TRUE(SpansBox(BoundsOf(triangles, 0, 2), {-5, 0, -5}, {5, 0, 5})) << "floor";
  EXPECT_LT(Dot(triangles[0].WindingNormal(), TPoint3D(0, 1, 0)), 0) << "floor faces up";
  EXPECT_TRUE(SpansBox(BoundsOf(triangles, 2, 10), {-5, 0, -5}, {5, 10, 5})) << "block";
  for (std::size_t i = 2; i < triangles.size(); ++i) {
    const TPoint3D c = triangles[i].Centroid();
    EXPECT_GT(c.Y, 0.1f) << "the block has no bottom face";
    EXPECT_LT(Dot(triangles[i].WindingNormal(), c - TPoint3D(0, 5, 0)), 0) << "clockwise from outside";
  }
}

TEST_F(TilesTest, BoxIsASixUnitBlockStandingOnTheFloor) {
  SetOrthographicView(12);
  const auto triangles = CaptureTriangles([&] { DrawBoxOnTarget(Slots); });
  ASSERT_EQ(triangles.size(), 12u) << "target square and five box faces";
  EXPECT_TRUE(SpansBox(BoundsOf(triangles, 0, 2), {-5, 0, -5}, {5, 0, 5}));
  EXPECT_TRUE(SpansBox(BoundsOf(triangles, 2, 10), {-3, 0, -3}, {3, 6, 3}));
}

TEST_F(TilesTest, EmptyAndUnknownCellsDrawNothing) {
  EXPECT_TRUE(CaptureBoard().empty());
  Board.fill(0);
  Board[BoardIndex({4, 4})] = 'x';
  EXPECT_TRUE(CaptureBoard().empty());
}

TEST_F(TilesTest, CellsArePlacedByColumnAlongXAndLineAlongZ) {
  Board[BoardIndex({0, 19})] = CellFloor;
  const auto triangles = CaptureBoard();
  ASSERT_EQ(triangles.size(), 2u);
  EXPECT_TRUE(SpansBox(BoundsOf(triangles, 0, 2), {-100, 0, 90}, {-90, 0, 100}));
}

// A slide towards cell (3, 4), with the box a third of the way from cell (2, 4).
TEST_F(TilesTest, SlidingBoxIsDrawnAtItsPositionAndItsCellWithoutIt) {
  for (char code : {CellBox, CellBoxOnTarget}) {
    Board[BoardIndex({3, 4})] = code;
    Board[BoardIndex({5, 5})] = CellFloor;
    Slide.Active = true;
    Slide.Cell = {3, 4};
    Slide.Pos = TPoint3D(-71.5f, 0, -55);
    Slide.Target = TPoint3D(-65, 0, -55);
    const auto triangles = CaptureBoard();
    ASSERT_EQ(triangles.size(), 14u) << "the box, its cell's square and the other floor";
    EXPECT_TRUE(SpansBox(BoundsOf(triangles, 0, 10), {-74.5f, 0, -58}, {-68.5f, 6, -52})) << "box at Pos";
    EXPECT_TRUE(SpansBox(BoundsOf(triangles, 10, 2), {-70, 0, -60}, {-60, 0, -50})) << "cell square only";
    EXPECT_TRUE(SpansBox(BoundsOf(triangles, 12, 2), {-50, 0, -50}, {-40, 0, -40}));
  }
  Slide.Active = false;
  const auto settled = CaptureBoard();
  ASSERT_EQ(settled.size(), 14u);
  EXPECT_TRUE(SpansBox(BoundsOf(settled, 2, 10), {-68, 0, -58}, {-62, 6, -52})) << "box back on its cell";
}

// What the board's tiles emit, and how the board draws a box in the middle of a push.
#include "render/Tiles.h"
#include "tests/render/Feedback.h"
#include "tests/render/OffscreenContext.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <string>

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

  // Every slot's texture is one colour of its own, so a pixel tells which slot textured it;
  // lighting is off, so the pixel is the texel itself.
  static TRgb SlotColour(int slot) { return {20 * slot, 250 - 20 * slot, 40 + 15 * slot}; }
  void PaintSlots() {
    for (int slot = 1; slot < TextureSlotCount; ++slot) {
      const TRgb colour = SlotColour(slot);
      const std::uint8_t texel[4 * 3] = {
          std::uint8_t(colour.R), std::uint8_t(colour.G), std::uint8_t(colour.B), std::uint8_t(colour.R),
          std::uint8_t(colour.G), std::uint8_t(colour.B), std::uint8_t(colour.R), std::uint8_t(colour.G),
          std::uint8_t(colour.B), std::uint8_t(colour.R), std::uint8_t(colour.G), std::uint8_t(colour.B)};
      glBindTexture(GL_TEXTURE_2D, Slots.Names[slot]);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  }
  // The slot whose colour shows at (u, v) model units right of and above the view's centre, in
  // an orthographic view of half-size `extent`; -1 for a colour of no slot.
  int SlotAt(float extent, float u, float v) const {
    const TRgb pixel = Context.ReadPixel(int(Width / 2 + u * Width / (2 * extent)),
                                         int(Height / 2 + v * Height / (2 * extent)));
    for (int slot = 1; slot < TextureSlotCount; ++slot) {
      const TRgb colour = SlotColour(slot);
      if (pixel.R == colour.R && pixel.G == colour.G && pixel.B == colour.B) return slot;
    }
    return -1;
  }
  // Draws with the view turned so that `face` looks at the viewer: "top", "+X", "-X", "+Z", "-Z".
  void DrawFacing(const std::string& face, float extent, const std::function<void()>& draw) {
    SetOrthographicView(extent);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (face == "top") glRotatef(90, 1, 0, 0); // world -Z is up in the picture
    if (face == "+X") glRotatef(-90, 0, 1, 0);
    if (face == "-X") glRotatef(90, 0, 1, 0);
    if (face == "-Z") glRotatef(180, 0, 1, 0);
    draw();
  }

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

// A slide towards cell (3, 4), with the box a third of the way from cell (2, 4). Seen from
// above, the cell beside the box shows the floor's texture under a box that stood on floor and
// the target's under one that stood on a target.
TEST_F(TilesTest, SlidingBoxIsDrawnAtItsPositionAndItsCellWithoutIt) {
  PaintSlots();
  const std::pair<char, int> codes[] = {{CellBox, 2}, {CellBoxOnTarget, 4}};
  for (const auto& [code, cellSlot] : codes) {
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
    DrawFacing("top", 110, [&] { DrawBoard(Board, Slide, Slots); });
    EXPECT_EQ(SlotAt(110, -62, 55), cellSlot) << "the cell beside the sliding box, code " << code;
    EXPECT_EQ(SlotAt(110, -71.5f, 55), 3) << "the sliding box";
  }
  Slide.Active = false;
  const auto settled = CaptureBoard();
  ASSERT_EQ(settled.size(), 14u);
  EXPECT_TRUE(SpansBox(BoundsOf(settled, 2, 10), {-68, 0, -58}, {-62, 6, -52})) << "box back on its cell";
}

// Which slot textures each visible face of each tile: floor 2, target 4, wall 1, box 3.
TEST_F(TilesTest, EachTileShowsItsTextureSlot) {
  struct TSlotCase {
    const char* Tile;
    void (*Draw)(const TTextureSlots&);
    const char* Face;
    float U, V; // model units in the picture from the tile's centre
    int Slot;
  };
  const TSlotCase cases[] = {
      {"floor", DrawFloorTile, "top", 0, 0, 2},
      {"target", DrawTargetTile, "top", 0, 0, 4},
      {"wall", DrawWallTile, "top", 0, 0, 1},
      {"wall", DrawWallTile, "+X", 0, 5, 1},
      {"wall", DrawWallTile, "-X", 0, 5, 1},
      {"wall", DrawWallTile, "+Z", 0, 5, 1},
      {"wall", DrawWallTile, "-Z", 0, 5, 1},
      {"box", DrawBox, "top", 0, 0, 3},
      {"box", DrawBox, "+X", 0, 3, 3},
      {"box", DrawBox, "-X", 0, 3, 3},
      {"box", DrawBox, "+Z", 0, 3, 3},
      {"box", DrawBox, "-Z", 0, 3, 3},
      {"box on target", DrawBoxOnTarget, "top", 0, 0, 3},
      {"box on target", DrawBoxOnTarget, "top", 4, 0, 4},
  };
  PaintSlots();
  for (const TSlotCase& c : cases) {
    DrawFacing(c.Face, 12, [&] { c.Draw(Slots); });
    EXPECT_EQ(SlotAt(12, c.U, c.V), c.Slot) << c.Tile << " seen from " << c.Face;
  }
}

TEST_F(TilesTest, LightingSeesEveryNormalPointingOutward) {
  SetOrthographicView(12);
  EXPECT_TRUE(NormalsPointOutOfTheFront([&] { DrawWallTile(Slots); }, 0.9999)) << "floor square and wall";
  EXPECT_TRUE(NormalsPointOutOfTheFront([&] { DrawBoxOnTarget(Slots); }, 0.9999)) << "target square and box";
}

// Whole frames, and the state every drawing routine must leave behind: no GL error and both
// matrix stacks at their entry depth.
#include "Frame.h"
#include "../game/ScriptedHost.h"
#include "Feedback.h"
#include "Lights.h"
#include "OffscreenContext.h"
#include "Shapes.h"
#include "Tiles.h"
#include "Vehicle.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {
class FrameTest : public TRenderTest {
protected:
  void SetUp() override {
    TRenderTest::SetUp();
    SetupLights();
    glGenTextures(TextureSlotCount, Slots.Names);
    // A little board round the vehicle at cell (10, 10), the camera closed in behind it.
    Game.Board.fill(CellEmpty);
    for (int x = 8; x <= 12; ++x)
      for (int y = 8; y <= 14; ++y)
        Game.Board[BoardIndex({x, y})] = CellFloor;
    Game.Board[BoardIndex({10, 12})] = CellBox;
    Game.Board[BoardIndex({9, 13})] = CellWall;
    Game.PlayerPos = Game.PlayerTarget = TPoint3D(CellToWorld(10), 0, CellToWorld(10));
    Game.EyePos = Game.PlayerPos + TPoint3D(0, 20, -20);
    Game.ViewAngle = 80;
  }
  void TearDown() override { glDeleteTextures(TextureSlotCount, Slots.Names); }

  TScriptedHost Host;
  TGameState Game{Host};
  TTextureSlots Slots;
  TViewSliders Sliders;
};
} // namespace

TEST_F(FrameTest, EveryDrawingRoutineLeavesNoErrorAndTheStacksAsFound) {
  const std::pair<const char*, std::function<void()>> routines[] = {
      {"DrawCube", [&] { DrawCube(Slots, 1, 2, 3, 4, 5, 6); }},
      {"DrawTorus", [] { DrawTorus(40, 40, 1.75f, 0.75f); }},
      {"DrawDisc", [] { DrawDisc(10, 1.5f); }},
      {"DrawFloorTile", [&] { DrawFloorTile(Slots); }},
      {"DrawTargetTile", [&] { DrawTargetTile(Slots); }},
      {"DrawWallTile", [&] { DrawWallTile(Slots); }},
      {"DrawBox", [&] { DrawBox(Slots); }},
      {"DrawBoxOnTarget", [&] { DrawBoxOnTarget(Slots); }},
      {"DrawBoard", [&] { DrawBoard(Game.Board, Game.BoxSlide, Slots); }},
      {"DrawVehicle", [&] { DrawVehicle(Slots, 30, -45); }},
      {"DrawCabinRoof", [&] { DrawCabinRoof(Slots); }},
      {"DrawFender", [&] { DrawFender(Slots); }},
      {"PlaceLights", [&] { PlaceFixedLight(), PlaceHeadlight(), PlaceRotatingLight(123); }},
      {"DrawFrame", [&] { DrawFrame(Game, Slots, Sliders, Width, Height); }},
  };
  for (const auto& [name, draw] : routines) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix(); // a caller's matrix below, so a stray pop would show too
    EXPECT_TRUE(DrawsCleanly(draw)) << name;
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
  }
}

TEST_F(FrameTest, GluBuildsTheCameraOverTheOffscreenContext) {
  DrawFrame(Game, Slots, Sliders, Width, Height);
  GLdouble projection[16];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  // gluPerspective puts -1 into the w row; the look-at makes the matrix far from the identity.
  EXPECT_NE(projection[11], 0.0);
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
}

// The camera looks down at the vehicle at 45 degrees: the vehicle fills the middle of the
// picture, and above the board's far edge only the black clear colour shows.
TEST_F(FrameTest, VehicleInTheMiddleAndBlackBeyondTheBoard) {
  DrawFrame(Game, Slots, Sliders, Width, Height);
  const TRgb middle = Context.ReadPixel(Width / 2, Height / 2);
  EXPECT_GT(middle.R + middle.G + middle.B, 30);
  const TRgb top = Context.ReadPixel(Width / 2, Height - 1);
  EXPECT_EQ(top.R + top.G + top.B, 0);
}

TEST_F(FrameTest, ZeroHeightPanelDrawsNothing) {
  SetOrthographicView(200);
  EXPECT_TRUE(CaptureTriangles([&] { DrawFrame(Game, Slots, Sliders, Width, 0); }).empty());
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_FALSE(CaptureTriangles([&] { DrawFrame(Game, Slots, Sliders, Width, Height); }).empty());
}

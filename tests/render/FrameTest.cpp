// Whole frames, and the state every drawing routine must leave behind: no GL error and both
// matrix stacks at their entry depth.
#include "render/Frame.h"
#include "leveldata/ScriptedHost.h"
#include "render/Lights.h"
#include "render/Shapes.h"
#include "render/Tiles.h"
#include "render/Vehicle.h"
#include "tests/render/Feedback.h"
#include "tests/render/OffscreenContext.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {
// A drawing panel wider than high, and not by a whole ratio, so that a wrong aspect shows.
constexpr int PanelWidth = 160, PanelHeight = 96; // pixels

class FrameTest : public TRenderTest {
protected:
  FrameTest() : TRenderTest(PanelWidth, PanelHeight) {}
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
      {"DrawFrame", [&] { DrawFrame(Game, Slots, Sliders, PanelWidth, PanelHeight); }},
  };
  for (const auto& [name, draw] : routines) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix(); // a caller's matrix below, so a stray pop would show too
    EXPECT_TRUE(DrawsCleanly(draw)) << name;
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
  }
}

TEST_F(FrameTest, FixedRenderStateReadsBack) {
  GLint value = 0;
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_NORMALIZE)) << "the scaled tiles and vehicle need their normals rescaled";
  glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &value);
  EXPECT_EQ(value, GL_NICEST);
  glGetIntegerv(GL_SHADE_MODEL, &value);
  EXPECT_EQ(value, GL_SMOOTH);
  glGetIntegerv(GL_FRONT_FACE, &value);
  EXPECT_EQ(value, GL_CW);
  glGetIntegerv(GL_CULL_FACE_MODE, &value);
  EXPECT_EQ(value, GL_BACK);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

// The camera lives in the projection matrix: the perspective for the panel's own aspect ratio,
// the look-at, then the view sliders' turns about world X, Y and Z, which turn the world in
// front of the camera. The model-view matrix is left at the identity, where light 0 was placed.
TEST_F(FrameTest, ProjectionHoldsPerspectiveLookAtAndTheViewTurns) {
  const TViewSliders settings[] = {{}, {30, 0, 0}, {0, 90, 0}, {0, 0, -45}, {-120, 45, 170}};
  Game.EyePos = Game.PlayerPos + TPoint3D(7, 20, -20);
  for (const TViewSliders& turns : settings) {
    DrawFrame(Game, Slots, turns, PanelWidth, PanelHeight);
    GLdouble got[16], expected[16], modelView[16];
    glGetDoublev(GL_PROJECTION_MATRIX, got);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(80, 160.0 / 96.0, 0.1f, 100000);
    gluLookAt(CellToWorld(10) + 7, 20, CellToWorld(10) - 20, CellToWorld(10), 0, CellToWorld(10), 0, 1, 0);
    glRotated(turns.ViewX, 1, 0, 0);
    glRotated(turns.ViewY, 0, 1, 0);
    glRotated(turns.ViewZ, 0, 0, 1);
    glGetDoublev(GL_PROJECTION_MATRIX, expected);
    glMatrixMode(GL_MODELVIEW);
    for (int i = 0; i < 16; ++i) {
      EXPECT_NEAR(got[i], expected[i], 1e-5 * (1 + std::fabs(expected[i])))
          << "projection [" << i << "] with turns " << turns.ViewX << ", " << turns.ViewY << ", "
          << turns.ViewZ;
      EXPECT_EQ(modelView[i], i % 5 == 0 ? 1.0 : 0.0) << "model-view [" << i << "]";
    }
    GLfloat position[4], direction[3];
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    glGetLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direction);
    EXPECT_TRUE(position[0] == 200 && position[1] == 300 && position[2] == 100 && position[3] == 1)
        << "light 0 is placed in world coordinates, so it turns with the board";
    EXPECT_TRUE(direction[0] == -200 && direction[1] == -300 && direction[2] == -100);
  }
}

// The vehicle sliders turn the model and its two lights about the vehicle's own axes; the board
// and the camera stay as they were. Light positions read back in world coordinates.
TEST_F(FrameTest, VehicleSlidersTurnOnlyTheVehicleAndItsLights) {
  struct TTurnCase {
    TViewSliders Turns;
    TPoint3D Headlight, HeadlightBeam, Beacon, BeaconBeam; // offsets from the vehicle, directions
  };
  const TTurnCase cases[] = {
      {{0, 0, 0, 0, 90, 0}, {0, 3.375f, 0}, {1, 0, 0}, {-1.875f, 7.5f, 0}, {1, 0, 0}},
      {{0, 0, 0, 90, 0, 0}, {0, 0, 3.375f}, {0, -1, 0}, {0, 1.875f, 7.5f}, {0, -1, 0}},
      {{0, 0, 0, 0, 0, 90}, {-3.375f, 0, 0}, {0, 0, 1}, {-7.5f, 0, -1.875f}, {0, 0, 1}},
  };
  Game.Heading = 0;
  Game.BeaconAngle = 0;
  glDisable(GL_CULL_FACE); // a turned model shows other faces; every triangle is compared
  DrawFrame(Game, Slots, Sliders, PanelWidth, PanelHeight); // the frame's matrices, to unproject with
  GLdouble projection[16];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  const auto still = CaptureTriangles([&] { DrawFrame(Game, Slots, Sliders, PanelWidth, PanelHeight); });
  const std::size_t boardTriangles =
      CaptureTriangles([&] { DrawBoard(Game.Board, Game.BoxSlide, Slots); }).size();
  ASSERT_GT(boardTriangles, 0u);
  ASSERT_GT(still.size(), boardTriangles);

  for (const TTurnCase& c : cases) {
    const auto turned = CaptureTriangles([&] { DrawFrame(Game, Slots, c.Turns, PanelWidth, PanelHeight); });
    ASSERT_EQ(turned.size(), still.size());
    std::size_t vehicleMoved = 0;
    for (std::size_t i = 0; i < still.size(); ++i) {
      bool same = true;
      for (int v = 0; v < 3; ++v)
        same = same && Near(still[i].V[v].P, turned[i].V[v].P, 1e-3f);
      if (i < still.size() - boardTriangles)
        vehicleMoved += !same;
      else
        ASSERT_TRUE(same) << "board triangle " << i << " moved";
    }
    EXPECT_GT(vehicleMoved, (still.size() - boardTriangles) / 2) << "the vehicle turned";
    GLdouble after[16];
    glGetDoublev(GL_PROJECTION_MATRIX, after);
    EXPECT_TRUE(std::equal(std::begin(after), std::end(after), std::begin(projection))) << "the camera moved";

    const auto expectLight = [&](GLenum light, TPoint3D offset, TPoint3D beam, const char* name) {
      GLfloat position[4], direction[3];
      glGetLightfv(light, GL_POSITION, position);
      glGetLightfv(light, GL_SPOT_DIRECTION, direction);
      EXPECT_TRUE(Near(TPoint3D(position[0], position[1], position[2]), Game.PlayerPos + offset, 1e-4f))
          << name << " at " << position[0] << ", " << position[1] << ", " << position[2];
      // The GL keeps the direction as the model-view matrix turned it, scaled by 0.75 with the model.
      const TPoint3D unit = TPoint3D(direction[0], direction[1], direction[2]) / 0.75f;
      EXPECT_TRUE(Near(unit, beam, 1e-5f))
          << name << " beam " << direction[0] << ", " << direction[1] << ", " << direction[2];
    };
    expectLight(GL_LIGHT1, c.Headlight, c.HeadlightBeam, "headlight");
    expectLight(GL_LIGHT2, c.Beacon, c.BeaconBeam, "rotating light");
  }
}

// The camera looks down at the vehicle at 45 degrees: the vehicle fills the middle of the
// picture, and above the board's far edge only the black clear colour shows.
TEST_F(FrameTest, VehicleInTheMiddleAndBlackBeyondTheBoard) {
  DrawFrame(Game, Slots, Sliders, PanelWidth, PanelHeight);
  const TRgb middle = Context.ReadPixel(PanelWidth / 2, PanelHeight / 2);
  EXPECT_GT(middle.R + middle.G + middle.B, 30);
  const TRgb top = Context.ReadPixel(PanelWidth / 2, PanelHeight - 1);
  EXPECT_EQ(top.R + top.G + top.B, 0);
}

TEST_F(FrameTest, ZeroHeightPanelDrawsNothing) {
  SetOrthographicView(200);
  EXPECT_TRUE(CaptureTriangles([&] { DrawFrame(Game, Slots, Sliders, PanelWidth, 0); }).empty());
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_FALSE(CaptureTriangles([&] { DrawFrame(Game, Slots, Sliders, PanelWidth, PanelHeight); }).empty());
}

// The vehicle model's extent and its wheels, read back through feedback mode.
#include "render/Vehicle.h"
#include "tests/render/Feedback.h"
#include "tests/render/OffscreenContext.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {
class VehicleTest : public TRenderTest {
protected:
  void SetUp() override {
    TRenderTest::SetUp();
    glGenTextures(TextureSlotCount, Slots.Names);
    glDisable(GL_CULL_FACE);
    SetOrthographicView(12);
  }
  void TearDown() override { glDeleteTextures(TextureSlotCount, Slots.Names); }
  std::vector<TFeedbackTriangle> Capture(float right, float left) {
    return CaptureTriangles([&] { DrawVehicle(Slots, right, left); });
  }

  TTextureSlots Slots;
};

bool Same(const TFeedbackTriangle& a, const TFeedbackTriangle& b) {
  for (int i = 0; i < 3; ++i)
    if (!Near(a.V[i].P, b.V[i].P, 1e-4f)) return false;
  return true;
}
} // namespace

TEST_F(VehicleTest, StandsOnTheGroundWithinItsExtent) {
  for (float angle : {0.f, 37.f, 100.f}) {
    TPoint3D min(1e9f, 1e9f, 1e9f), max(-1e9f, -1e9f, -1e9f);
    for (const TFeedbackTriangle& triangle : Capture(angle, -angle))
      for (const TFeedbackVertex& v : triangle.V) {
        min = {std::min(min.X, v.P.X), std::min(min.Y, v.P.Y), std::min(min.Z, v.P.Z)};
        max = {std::max(max.X, v.P.X), std::max(max.Y, v.P.Y), std::max(max.Z, v.P.Z)};
      }
    EXPECT_NEAR(min.Y, 0, 0.02) << "the tyres touch the ground at angle " << angle;
    EXPECT_NEAR(max.Y, 10, 1e-3) << "the roof's top";
    EXPECT_NEAR(min.X, -5, 0.01);
    EXPECT_NEAR(max.X, 5, 0.01);
    EXPECT_NEAR(max.Z, 5, 0.01) << "the bumper";
    EXPECT_NEAR(min.Z, -5, 0.01) << "the cabin's back";
  }
}

namespace {
struct TWheelPart {
  const char* Name;
  std::size_t First, Count; // triangles, in emission order
  float CentreY, CentreZ;   // the spin axis, along X
  float Share;              // of the right wheel angle that the part turns by
};

// Four tyres of 40 strips of 80 triangles, then four hubs of 10, right before left, rear first.
constexpr std::size_t TyreTriangles = 3200, HubTriangles = 10, HubsStart = 4 * TyreTriangles;
const TWheelPart WheelParts[] = {
    {"right rear tyre", 0, TyreTriangles, 2.5f, -2.5f, 0.6f},
    {"left rear tyre", TyreTriangles, TyreTriangles, 2.5f, -2.5f, 0},
    {"right front tyre", 2 * TyreTriangles, TyreTriangles, 1.5f, 2.5f, 1},
    {"left front tyre", 3 * TyreTriangles, TyreTriangles, 1.5f, 2.5f, 0},
    {"right rear hub", HubsStart, HubTriangles, 2.5f, -2.5f, 1},
    {"left rear hub", HubsStart + HubTriangles, HubTriangles, 2.5f, -2.5f, 0},
    {"right front hub", HubsStart + 2 * HubTriangles, HubTriangles, 1.5f, 2.5f, 1},
    {"left front hub", HubsStart + 3 * HubTriangles, HubTriangles, 1.5f, 2.5f, 0},
};

// The angle, in degrees, by which `to` lies turned from `from` about the axis along X through
// (y, z), counter-clockwise looking down the axis from +X.
double TurnAboutX(const TPoint3D& from, const TPoint3D& to, float y, float z) {
  constexpr double Degrees = 180 / 3.14159265358979;
  double turn = (std::atan2(to.Z - z, to.Y - y) - std::atan2(from.Z - z, from.Y - y)) * Degrees;
  while (turn > 180)
    turn -= 360;
  while (turn <= -180)
    turn += 360;
  return turn;
}
} // namespace

// The right wheel angle at 100: the right front tyre and both right hubs turn by 100 degrees, the
// right rear tyre by 0.6 of it, and nothing on the left moves; the body stays as it was.
TEST_F(VehicleTest, EachWheelPartTurnsByItsShareOfItsSidesAngle) {
  constexpr float RightAngle = 100;
  const auto rest = Capture(0, 0);
  const auto turned = Capture(RightAngle, 0);
  ASSERT_EQ(rest.size(), turned.size());
  ASSERT_GT(rest.size(), HubsStart + 4 * HubTriangles);
  for (const TWheelPart& part : WheelParts) {
    double least = 1e9, most = -1e9;
    for (std::size_t i = part.First; i < part.First + part.Count; ++i)
      for (int v = 0; v < 3; ++v) {
        const TPoint3D &from = rest[i].V[v].P, &to = turned[i].V[v].P;
        if (std::hypot(from.Y - part.CentreY, from.Z - part.CentreZ) < 0.5) continue; // on the axis
        const double turn = TurnAboutX(from, to, part.CentreY, part.CentreZ);
        least = std::min(least, turn), most = std::max(most, turn);
        EXPECT_NEAR(from.X, to.X, 1e-4) << part.Name << " moved along its axis";
      }
    EXPECT_NEAR(least, part.Share * RightAngle, 0.05) << part.Name;
    EXPECT_NEAR(most, part.Share * RightAngle, 0.05) << part.Name;
  }
  for (std::size_t i = HubsStart + 4 * HubTriangles; i < rest.size(); ++i)
    ASSERT_TRUE(Same(rest[i], turned[i])) << "body triangle " << i << " moved";
}

// Lighting sees every normal of the model, roof and fenders included, pointing out of the front
// side of its face; the tyres' smooth normals lean from their flat triangles a little.
TEST_F(VehicleTest, LightingSeesEveryNormalPointingOutward) {
  EXPECT_TRUE(NormalsPointOutOfTheFront([&] { DrawVehicle(Slots, 30, -45); }, 0.98));
}

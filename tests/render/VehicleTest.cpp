// The vehicle model's extent and its wheels, read back through feedback mode.
#include "Vehicle.h"
#include "Feedback.h"
#include "OffscreenContext.h"

#include <GL/gl.h>

#include <algorithm>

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

bool OnSide(const TFeedbackTriangle& triangle, float sign) {
  return std::all_of(std::begin(triangle.V), std::end(triangle.V),
                     [sign](const TFeedbackVertex& v) { return v.P.X * sign > 1.4f; });
}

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

// Spinning the right (-X) wheels changes triangles on that side only; the left side is untouched.
TEST_F(VehicleTest, RightAngleTurnsOnlyTheRightWheels) {
  const auto rest = Capture(0, 0);
  const auto turned = Capture(100, 0);
  ASSERT_EQ(rest.size(), turned.size());
  int leftChanged = 0, rightChanged = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (Same(rest[i], turned[i])) continue;
    leftChanged += OnSide(rest[i], 1);
    rightChanged += OnSide(rest[i], -1);
  }
  EXPECT_EQ(leftChanged, 0);
  EXPECT_GT(rightChanged, 4 * 2 * 40 * 40 / 4) << "both right tyres and hubs turn";
}

// The easing steps: thresholds, the byte-wise stop test and the halving sequence.
#include "game/Approach.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Approach, EqualPointsDoNotMove) {
  TPoint3D current(1, 2, 3);
  EXPECT_FALSE(Approach(current, TPoint3D(1, 2, 3), 2));
  EXPECT_FALSE(current != TPoint3D(1, 2, 3));
}

TEST(Approach, NegativeZeroTargetTakesZeroStepsForever) {
  TPoint3D current(0, 0, 0);
  const TPoint3D target(0, -0.0f, 0);
  for (int call = 0; call < 3; ++call) {
    EXPECT_FALSE(Approach(current, target, 50));
    EXPECT_FALSE(current != TPoint3D(0, 0, 0)) << "stays at a positive zero";
  }
}

TEST(Approach, ThresholdIsStrictOnSquaredDistanceButStillMoves) {
  // Squared distance exactly 0.5: not far, yet the step is taken.
  TPoint3D current(0, 0, 0);
  EXPECT_FALSE(Approach(current, TPoint3D(0.5f, 0.5f, 0), 2));
  EXPECT_FALSE(current != TPoint3D(0.25f, 0.25f, 0));

  TPoint3D far(0, 0, 0);
  EXPECT_TRUE(Approach(far, TPoint3D(0, 0, 0.75f), 2));
  EXPECT_FLOAT_EQ(far.Z, 0.375f);
}

TEST(ApproachValue, ThresholdIsStrictAndStillMoves) {
  float current = 0;
  EXPECT_FALSE(ApproachValue(current, 0.5f, 2));
  EXPECT_FLOAT_EQ(current, 0.25f);
}

TEST(ApproachValue, NanOrEqualValuesDoNotMove) {
  const float nan = std::nanf("");
  float current = 3;
  EXPECT_FALSE(ApproachValue(current, nan, 2));
  EXPECT_EQ(current, 3.0f);
  float nanCurrent = nan;
  EXPECT_FALSE(ApproachValue(nanCurrent, 3, 2));
  EXPECT_TRUE(std::isnan(nanCurrent));
  float equal = 90;
  EXPECT_FALSE(ApproachValue(equal, 90, 2));
  EXPECT_EQ(equal, 90.0f);
}

// A quarter turn: far on eight calls in a row, then near from the ninth while still halving.
TEST(ApproachValue, QuarterTurnIsFarForEightCalls) {
  float heading = 0;
  for (int call = 1; call <= 12; ++call) {
    const float before = 90 - heading;
    const bool far = ApproachValue(heading, 90, 2);
    EXPECT_EQ(far, call <= 8) << "call " << call;
    EXPECT_FLOAT_EQ(90 - heading, before / 2) << "call " << call;
  }
}

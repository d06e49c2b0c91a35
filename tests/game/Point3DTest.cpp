// Vector arithmetic, the degree-based sine and cosine, and the cell-to-world mapping.
#include "game/Point3D.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Point3D, InequalityComparesBytes) {
  EXPECT_FALSE(TPoint3D(1, 2, 3) != TPoint3D(1, 2, 3));
  EXPECT_TRUE(TPoint3D(1, 2, 3) != TPoint3D(1, 2, 3.0001f));
  EXPECT_TRUE(TPoint3D(0, 0, 0) != TPoint3D(0, -0.0f, 0)) << "+0 and -0 differ bytewise";
  const float nan = std::nanf("");
  EXPECT_FALSE(TPoint3D(nan, 0, 0) != TPoint3D(nan, 0, 0)) << "the same NaN bits are equal";
}

// Results that no float holds exactly: each must be the nearest float, not the next one toward
// zero, and a quotient the true one, not the product with a rounded reciprocal.
TEST(Point3D, ArithmeticRoundsEachComponentToTheNearestFloat) {
  const float big = 16777216; // 2^24: from here on floats are 2 apart
  EXPECT_FALSE(TPoint3D(0.1f, big, 1) + TPoint3D(0.2f, 1.5f, 1e-8f) != TPoint3D(0.3f, 16777218, 1))
      << "0.1f + 0.2f is 0.300000004 in double: nearest 0.3f, not 0.29999998f";
  EXPECT_FALSE(TPoint3D(big, -0.1f, 1) - TPoint3D(-1.5f, 0.2f, 3) != TPoint3D(16777218, -0.3f, -2));
  EXPECT_FALSE(TPoint3D(10, 1, -4) / 3.0f != TPoint3D(3.33333325f, 0.333333343f, -1.33333337f))
      << "10 * (1 / 3.0f) would give 3.33333349f";
  TPoint3D a(0.1f, big, 1);
  a += TPoint3D(0.2f, 1.5f, 1e-8f);
  EXPECT_FALSE(a != TPoint3D(0.3f, 16777218, 1));
  EXPECT_DOUBLE_EQ(LengthSquared(TPoint3D(1, 2, 2)), 9.0);
}

TEST(Point3D, LengthSquaredIsNotRoundedToFloat) {
  const float x = 0.1f;
  EXPECT_EQ(LengthSquared(TPoint3D(x, 0, 0)), double(x) * double(x));
}

// The moves truncate these toward zero to find the step of each heading.
TEST(Point3D, SinAndCosAreExactUnitsAtEveryQuarterTurn) {
  const int expectedSin[4] = {0, 1, 0, -1};
  const int expectedCos[4] = {1, 0, -1, 0};
  for (int degrees = -360000; degrees <= 360000; degrees += 90) {
    const int quarter = ((degrees / 90) % 4 + 4) % 4;
    const float angle = static_cast<float>(degrees);
    ASSERT_EQ(static_cast<int>(SinDeg(angle)), expectedSin[quarter]) << degrees;
    ASSERT_EQ(static_cast<int>(CosDeg(angle)), expectedCos[quarter]) << degrees;
  }
}

TEST(Point3D, CellToWorldCentresCells) {
  EXPECT_EQ(CellToWorld(0), -95.0f);
  EXPECT_EQ(CellToWorld(10), 5.0f);
  EXPECT_EQ(CellToWorld(19), 95.0f);
}

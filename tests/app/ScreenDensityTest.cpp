// The density read from Xft.dpi and the rounding of scaled pixels.
#include "app/ScreenDensity.h"

#include <gtest/gtest.h>

// Checks the two halves of the density handling: scaling a design length by dpi / 96, and turning
// a text value into a dpi. Halves round away from zero on both sides, so at 144 dpi 17 becomes
// 25.5 and then 26, and -17 becomes -26.
TEST(ScreenDensity, ScalesToTheNearestPixelWithHalvesAwayFromZero) {
  struct TCase {
    int Dpi;
    int Design;
    int Scaled;
  };
  const TCase cases[] = {
      {96, 220, 220},  {96, 17, 17},    {96, 0, 0},      {96, -7, -7}, // at the design density nothing moves
      {192, 220, 440}, {192, 13, 26},   {192, -8, -16},                //
      {144, 17, 26},   {144, 13, 20},   {144, -17, -26},               // 25.5 and 19.5: halves go up
      {120, 17, 21},   {120, 163, 204}, {120, 10, 13},                 // 21.25, 203.75, 12.5
      {72, 1, 1},      {72, 3, 2},                                     // 0.75, 2.25
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TScreenDensity(c.Dpi).Scaled(c.Design), c.Scaled) << c.Dpi << " dpi, " << c.Design << " px";
}

TEST(ScreenDensity, XftDpiValuesOutsideTheRangeOrNotNumbersMean96) {
  struct TCase {
    const char* Value;
    int Dpi;
  };
  // Both ends of the range count as inside: 24 and 960 are kept, 23 and 961 give 96. Fractions
  // round to the nearest whole, spaces around the number are accepted, and text after it, as in
  // "120x", rejects the whole value.
  const TCase cases[] = {
      {"192", 192}, {"96", 96},   {"144.4", 144}, {"144.5", 145}, {" 120 ", 120}, {"24", 24},
      {"960", 960}, {"23", 96},   {"961", 96},    {"0", 96},      {"-192", 96},   {"", 96},
      {"abc", 96},  {"120x", 96}, {"nan", 96},    {"inf", 96},    {"1e300", 96},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(DensityFromXftDpi(c.Value).DotsPerInch(), c.Dpi) << '"' << c.Value << '"';
  EXPECT_EQ(DensityFromXftDpi(nullptr).DotsPerInch(), 96);
}

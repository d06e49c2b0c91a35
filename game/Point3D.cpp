// Vector arithmetic on TPoint3D. Each component is formed in double and rounded to float
// once, when it is stored.
#include "game/Point3D.h"

#include <cmath>
#include <cstring>

static_assert(sizeof(TPoint3D) == 12, "TPoint3D is three packed floats");

namespace {
constexpr long double Pi = 3.141592653589793;     // the double nearest pi, widened
constexpr long double OneOver180 = 1.0L / 180.0L; // held in extended precision
constexpr std::int32_t CellWidth = 10;            // world units
constexpr std::int32_t FirstCellCentre = -95;     // world units, centre of cell 0

double DegreesToRadians(float degrees) {
  return static_cast<double>(static_cast<long double>(degrees) * Pi * OneOver180);
}
} // namespace

bool operator!=(const TPoint3D& a, const TPoint3D& b) { return std::memcmp(&a, &b, sizeof(TPoint3D)) != 0; }

TPoint3D operator+(const TPoint3D& a, const TPoint3D& b) {
  return {static_cast<float>(double(a.X) + b.X), static_cast<float>(double(a.Y) + b.Y),
          static_cast<float>(double(a.Z) + b.Z)};
}

TPoint3D operator-(const TPoint3D& a, const TPoint3D& b) {
  return {static_cast<float>(double(a.X) - b.X), static_cast<float>(double(a.Y) - b.Y),
          static_cast<float>(double(a.Z) - b.Z)};
}

TPoint3D& operator+=(TPoint3D& a, const TPoint3D& b) {
  a.X = static_cast<float>(double(a.X) + b.X);
  a.Y = static_cast<float>(double(a.Y) + b.Y);
  a.Z = static_cast<float>(double(a.Z) + b.Z);
  return a;
}

TPoint3D operator/(const TPoint3D& v, float s) {
  return {static_cast<float>(double(v.X) / s), static_cast<float>(double(v.Y) / s),
          static_cast<float>(double(v.Z) / s)};
}

double LengthSquared(const TPoint3D& v) { return double(v.X) * v.X + double(v.Y) * v.Y + double(v.Z) * v.Z; }

double SinDeg(float degrees) { return std::sin(DegreesToRadians(degrees)); }

double CosDeg(float degrees) { return std::cos(DegreesToRadians(degrees)); }

float CellToWorld(std::int32_t c) { return static_cast<float>(CellWidth * c + FirstCellCentre); }

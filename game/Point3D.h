// TPoint3D, the world's position and direction type, with the small numeric helpers that the
// rules and the drawing share. World units: a board cell is 10 wide; Y is up.
#pragma once

#include <cstdint>

struct TPoint3D {
  float X = 0; // world X
  float Y = 0; // world Y, up
  float Z = 0; // world Z

  TPoint3D() = default;
  TPoint3D(float x, float y, float z) : X(x), Y(y), Z(z) {}
};

// Compares the 12 bytes: +0 and -0 differ, two NaNs with the same bits are equal.
bool operator!=(const TPoint3D& a, const TPoint3D& b);
TPoint3D operator+(const TPoint3D& a, const TPoint3D& b);
TPoint3D operator-(const TPoint3D& a, const TPoint3D& b);
TPoint3D& operator+=(TPoint3D& a, const TPoint3D& b);
TPoint3D operator/(const TPoint3D& v, float s);

// X*X + Y*Y + Z*Z, formed in double without rounding to float.
double LengthSquared(const TPoint3D& v);

// Sine and cosine of an angle in degrees. At every whole multiple of 90 they give exactly
// +-1 for one of the two and a magnitude below 1 for the other, which the moves rely on.
double SinDeg(float degrees);
double CosDeg(float degrees);

// World coordinate of the centre of cell coordinate c: 10*c - 95.
float CellToWorld(std::int32_t c);

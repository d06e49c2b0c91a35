// The screen's pixel density and the scale of everything laid out in pixels at 96 dpi: the
// control panel, its font and the message boxes grow with the density desktops set in Xft.dpi.
#pragma once

class TScreenDensity {
public:
  static constexpr int DesignDpi = 96; // dots per inch the panel and its font were laid out at

  explicit TScreenDensity(int dpi = DesignDpi) : Dpi(dpi) {}

  // A length or coordinate laid out at 96 dpi, in pixels at this density, rounded to the nearest
  // pixel (halves away from zero), in integers. At 96 dpi every value stays as it is.
  int Scaled(int designPixels) const;
  int DotsPerInch() const { return Dpi; }

private:
  int Dpi; // dots per inch, whole
};

// The density that an Xft.dpi resource value gives: the number rounded to whole dots per inch.
// Unset (nullptr), not a number, or outside MinDpi..MaxDpi: 96.
constexpr int MinDpi = 24;  // dots per inch, a quarter of the design's
constexpr int MaxDpi = 960; // dots per inch, ten times the design's
TScreenDensity DensityFromXftDpi(const char* value);

// Reads Xft.dpi from the resources the X server holds for the display (as xrdb sets them);
// opens the toolkit's display first.
TScreenDensity ReadScreenDensity();

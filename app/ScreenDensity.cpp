// The density as desktops publish it: the Xft.dpi resource in the X server's resource string.
#include "app/ScreenDensity.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

int TScreenDensity::Scaled(int designPixels) const {
  const long long product = static_cast<long long>(designPixels) * Dpi;
  const long long half = DesignDpi / 2;
  // Division truncates toward zero, so half is added to the magnitude and the sign restored: 13 at
  // 144 dpi is (1872 + 48) / 96 = 20, and -13 gives -20.
  return static_cast<int>(product >= 0 ? (product + half) / DesignDpi : -((-product + half) / DesignDpi));
}

TScreenDensity DensityFromXftDpi(const char* value) {
  if (value == nullptr) return TScreenDensity();
  char* end = nullptr;
  const double dpi = std::strtod(value, &end);
  while (end != value && (*end == ' ' || *end == '\t'))
    ++end;
  // Text after the number rejects the whole value. strtod also accepts "nan", which would pass
  // both range comparisons below.
  if (end == value || *end != '\0' || !std::isfinite(dpi)) return TScreenDensity();
  const double whole = std::round(dpi);
  // Checked while still a double, since casting an out-of-range value to int is undefined.
  if (whole < MinDpi || whole > MaxDpi) return TScreenDensity();
  return TScreenDensity(static_cast<int>(whole));
}

// Only the server's resource string counts, not ~/.Xdefaults: it is what desktops and xrdb set.
TScreenDensity ReadScreenDensity() {
  fl_open_display();
  const char* resources = XResourceManagerString(fl_display);
  if (resources == nullptr) return TScreenDensity();
  XrmInitialize();
  const XrmDatabase database = XrmGetStringDatabase(resources);
  if (database == nullptr) return TScreenDensity();
  char* type = nullptr;
  XrmValue value{};
  std::string text;
  // The value points into the database, so it is copied before that is destroyed. If the resource
  // is missing, text stays empty and parses to 96 dpi.
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr)
    text.assign(value.addr, strnlen(value.addr, value.size));
  XrmDestroyDatabase(database);
  return DensityFromXftDpi(text.c_str());
}

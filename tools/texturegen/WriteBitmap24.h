// Writing a canvas as a 24-bit uncompressed bitmap: bottom row first, blue-green-red pixels.
#pragma once

#include "tools/texturegen/Canvas.h"

#include <string>

// False when the file cannot be written.
bool WriteBitmap24(const TCanvas& canvas, const std::string& fileName);

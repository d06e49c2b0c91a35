// Writing an RGBA picture as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// rgba holds size x size pixels, four bytes each, top row first, alpha not premultiplied.
bool WritePngFile(const std::string& fileName, const std::vector<std::uint8_t>& rgba, int size);

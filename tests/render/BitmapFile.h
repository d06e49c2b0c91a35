// Bitmap files built byte by byte for the reader's tests, with every header field settable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TBitmapLayout {
  std::int32_t Width = 4;
  std::int32_t Height = 4;
  std::uint16_t BitCount = 24;
  std::uint32_t PixelOffset = 54; // bytes from the start of the file
  bool ComputeImageSize = true;   // image size field = stride * |height|
  std::uint32_t ImageSize = 0;    // used when ComputeImageSize is false
  char Signature[2] = {'B', 'M'};
  std::uint8_t PaddingByte = 0xEE; // fills row padding, so a test can see it untouched
};

// Pixel (x, y) of the file, y counting rows in file order, as blue, green, red.
void TestPixel(int x, int y, std::uint8_t bgr[3]);
// Headers, a gap up to the pixel offset, then |height| rows of TestPixel values. The gap and the
// rows written are capped, so absurd sizes make short files instead of huge ones.
std::vector<std::uint8_t> MakeBitmap(const TBitmapLayout& layout);
void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes);

// The bitmap writer. Rows of 128 pixels are 384 bytes, a multiple of 4, so they carry no padding.
#include "tools/texturegen/WriteBitmap24.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {
constexpr std::uint32_t HeadersSize = 14 + 40; // bytes before the pixels
constexpr std::int32_t PixelsPerMetre = 2835;  // 72 dots per inch

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
// The low half goes first, so the whole value is little-endian: 49206, or 0xC036, becomes 36 C0 00
// 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
// Rounds to nearest, so 0.5 gives 127.5 and then 128. The narrowing relies on the clamp, since a
// product above 255 would wrap.
std::uint8_t ToByte(float v) { return std::uint8_t(std::lround(Clamp01(v) * 255)); }
} // namespace

bool WriteBitmap24(const TCanvas& canvas, const std::string& fileName) {
  // Rounds the row up to a multiple of 4 bytes: 5 pixels would take 15 bytes and become 16.
  const std::uint32_t stride = (PictureSize * 3 + 3) / 4 * 4;
  const std::uint32_t imageSize = stride * PictureSize;
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  PutU32(out, HeadersSize + imageSize);
  PutU32(out, 0);
  PutU32(out, HeadersSize);
  PutU32(out, 40);
  PutU32(out, PictureSize);
  // A positive height declares bottom-up rows, so it must agree with the descending y loop below.
  PutU32(out, PictureSize);
  PutU16(out, 1);
  PutU16(out, 24);
  PutU32(out, 0);
  PutU32(out, imageSize);
  PutU32(out, PixelsPerMetre);
  PutU32(out, PixelsPerMetre);
  PutU32(out, 0);
  PutU32(out, 0);
  for (int y = PictureSize - 1; y >= 0; --y) {
    for (int x = 0; x < PictureSize; ++x) {
      const TColour& c = canvas.At(x, y);
      out.push_back(ToByte(c.B));
      out.push_back(ToByte(c.G));
      out.push_back(ToByte(c.R));
    }
    for (std::uint32_t pad = PictureSize * 3; pad < stride; ++pad)
      out.push_back(0);
  }
  // A failed open leaves the stream in a failed state, so the write does nothing and the result is
  // false.
  std::ofstream file(fileName, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  return bool(file);
}

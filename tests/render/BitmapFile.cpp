// Building test bitmaps.
#include "tests/render/BitmapFile.h"

#include <algorithm>
#include <fstream>

namespace {
// Turns a layout into the bytes of a bitmap file: 54 header bytes in little-endian order, filler
// up to the pixel offset, then rows of TestPixel values with padding. Header fields keep the
// values asked for even where the data is capped or left out, so a small file can claim a huge
// image.
constexpr std::int64_t MaxWrittenBytes = 1 << 20; // keeps files of absurd sizes small

void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  out[at] = std::uint8_t(v);
  out[at + 1] = std::uint8_t(v >> 8);
}
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  Put16(out, at, v & 0xFFFF);
  Put16(out, at + 2, v >> 16);
}
} // namespace

// Sums wrap modulo 256: at (63, 63) blue is 631, stored as 119.
void TestPixel(int x, int y, std::uint8_t bgr[3]) {
  bgr[0] = std::uint8_t(x * 7 + y * 3 + 1);
  bgr[1] = std::uint8_t(x + y * 5 + 2);
  bgr[2] = std::uint8_t(x * 11 + y + 3);
}

std::vector<std::uint8_t> MakeBitmap(const TBitmapLayout& layout) {
  const std::int64_t width = std::max<std::int64_t>(layout.Width, 0);
  // Widened before the negation, as the lowest 32-bit value has no positive counterpart.
  const std::int64_t rows = layout.Height < 0 ? -std::int64_t(layout.Height) : layout.Height;
  // Rounds up to a multiple of 4: width 5 gives 15, then 16.
  const std::int64_t stride = (width * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> out(
      std::size_t(std::clamp<std::int64_t>(layout.PixelOffset, 54, MaxWrittenBytes)), 0);
  out[0] = std::uint8_t(layout.Signature[0]);
  out[1] = std::uint8_t(layout.Signature[1]);
  Put32(out, 10, layout.PixelOffset);
  Put32(out, 14, 40);
  Put32(out, 18, std::uint32_t(layout.Width));
  Put32(out, 22, std::uint32_t(layout.Height));
  Put16(out, 26, 1);
  Put16(out, 28, layout.BitCount);
  Put32(out, 34, layout.ComputeImageSize ? std::uint32_t(stride * rows) : layout.ImageSize);
  for (std::size_t i = 54; i < out.size(); ++i)
    out[i] = 0x5A; // a gap the reader must skip
  // The two single checks come first, so that the product is formed only from factors of at most
  // 2^20 and cannot overflow.
  if (stride > MaxWrittenBytes || rows > MaxWrittenBytes || stride * rows > MaxWrittenBytes) return out;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t bgr[3];
      TestPixel(x, y, bgr);
      out.insert(out.end(), bgr, bgr + 3);
    }
    for (std::int64_t pad = width * 3; pad < stride; ++pad)
      out.push_back(layout.PaddingByte);
  }
  return out;
}

void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(name, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Reader of 24-bit uncompressed bitmap files into RGB pixel buffers ready for OpenGL.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>

// The 40-byte information header that follows the 14-byte file header, fields as in the file.
struct TBitmapInfoHeader {
  std::uint32_t Size = 0;  // header size in bytes, not checked
  std::int32_t Width = 0;  // pixels
  std::int32_t Height = 0; // pixels; positive means bottom-up rows
  std::uint16_t Planes = 0;
  std::uint16_t BitCount = 0;    // bits per pixel, must be 24
  std::uint32_t Compression = 0; // not checked
  std::uint32_t SizeImage = 0;   // bytes of pixel data; 0 means height * row stride
  std::int32_t XPelsPerMeter = 0;
  std::int32_t YPelsPerMeter = 0;
  std::uint32_t ClrUsed = 0;
  std::uint32_t ClrImportant = 0;
};

// Reads a bitmap and returns its pixel data with every pixel turned from BGR into RGB. Rows keep
// the file's order (bottom row first) and its 4-byte row padding, which matches OpenGL's default
// unpack alignment. Returns null for anything that is not a readable 24-bit bottom-up bitmap whose
// pixel data lies wholly inside the file.
std::unique_ptr<std::uint8_t[]> ReadBitmap24(std::istream& in, TBitmapInfoHeader& header);
std::unique_ptr<std::uint8_t[]> ReadBitmap24(const std::string& fileName, TBitmapInfoHeader& header);

// Bytes of one pixel row in the file: 3 * width rounded up to a multiple of 4.
std::uint64_t BitmapRowStride(std::int32_t width);

// Reading 24-bit bitmaps. Every size is checked against the stream's length before anything is
// allocated, so a hostile header cannot make the reader allocate or read more than the file holds.
#include "render/Bitmap24.h"

#include "game/InputFile.h"

#include <stdexcept>
#include <utility>

namespace {
constexpr std::uint64_t FileHeaderSize = 14;      // bytes
constexpr std::uint64_t InfoHeaderSize = 40;      // bytes
constexpr std::uint16_t BitmapSignature = 0x4D42; // "BM", little-endian

struct TBitmapError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::uint16_t ReadU16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t ReadU32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}
std::int32_t ReadI32(const std::uint8_t* p) { return static_cast<std::int32_t>(ReadU32(p)); }

std::uint64_t StreamLength(std::istream& in) {
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  if (!in || length < 0) throw TBitmapError("cannot size file");
  in.seekg(0, std::ios::beg);
  return static_cast<std::uint64_t>(length);
}

void ReadExactly(std::istream& in, std::uint8_t* out, std::uint64_t count) {
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
  if (static_cast<std::uint64_t>(in.gcount()) != count) throw TBitmapError("file too short");
}

TBitmapInfoHeader ParseInfoHeader(const std::uint8_t* p) {
  TBitmapInfoHeader h;
  h.Size = ReadU32(p + 0);
  h.Width = ReadI32(p + 4);
  h.Height = ReadI32(p + 8);
  h.Planes = ReadU16(p + 12);
  h.BitCount = ReadU16(p + 14);
  h.Compression = ReadU32(p + 16);
  h.SizeImage = ReadU32(p + 20);
  h.XPelsPerMeter = ReadI32(p + 24);
  h.YPelsPerMeter = ReadI32(p + 28);
  h.ClrUsed = ReadU32(p + 32);
  h.ClrImportant = ReadU32(p + 36);
  return h;
}

// BGR to RGB in each of the rows; padding bytes at the end of a row are left alone.
void SwapRedBlue(std::uint8_t* pixels, std::uint64_t width, std::uint64_t height, std::uint64_t stride) {
  for (std::uint64_t row = 0; row < height; ++row) {
    std::uint8_t* p = pixels + row * stride;
    for (std::uint64_t x = 0; x < width; ++x, p += 3)
      std::swap(p[0], p[2]);
  }
}

std::unique_ptr<std::uint8_t[]> ReadChecked(std::istream& in, TBitmapInfoHeader& header) {
  const std::uint64_t fileLength = StreamLength(in);
  if (fileLength < FileHeaderSize) throw TBitmapError("file too short");
  std::uint8_t fileHeader[FileHeaderSize];
  ReadExactly(in, fileHeader, FileHeaderSize);
  if (ReadU16(fileHeader) != BitmapSignature) throw TBitmapError("not bitmap");
  const std::uint64_t pixelOffset = ReadU32(fileHeader + 10);

  if (fileLength < FileHeaderSize + InfoHeaderSize) throw TBitmapError("file too short");
  std::uint8_t infoHeader[InfoHeaderSize];
  ReadExactly(in, infoHeader, InfoHeaderSize);
  header = ParseInfoHeader(infoHeader);
  if (header.BitCount != 24) throw TBitmapError("wrong bits, must 24bit");
  // A negative height marks a top-down file, which OpenGL cannot take as it stands.
  if (header.Width <= 0 || header.Height <= 0) throw TBitmapError("bad size");

  // Widths and heights below 2^31 keep these products far below 2^64.
  const std::uint64_t stride = BitmapRowStride(header.Width);
  const std::uint64_t needed = stride * static_cast<std::uint64_t>(header.Height);
  const std::uint64_t imageSize = header.SizeImage != 0 ? header.SizeImage : needed;
  if (imageSize < needed) throw TBitmapError("image size too small");
  if (pixelOffset > fileLength || imageSize > fileLength - pixelOffset)
    throw TBitmapError("pixel data past end of file");

  in.seekg(static_cast<std::streamoff>(pixelOffset), std::ios::beg);
  auto pixels = std::make_unique<std::uint8_t[]>(imageSize);
  ReadExactly(in, pixels.get(), imageSize);
  SwapRedBlue(pixels.get(), static_cast<std::uint64_t>(header.Width),
              static_cast<std::uint64_t>(header.Height), stride);
  return pixels;
}
} // namespace

std::uint64_t BitmapRowStride(std::int32_t width) {
  return (static_cast<std::uint64_t>(width) * 3 + 3) / 4 * 4;
}

// Every failure, the reasons of the format checks included, ends in a null buffer: a texture
// that cannot be read leaves its slot untextured and nothing is shown to the player.
std::unique_ptr<std::uint8_t[]> ReadBitmap24(std::istream& in, TBitmapInfoHeader& header) {
  try {
    return ReadChecked(in, header);
  } catch (...) {
    return nullptr;
  }
}

std::unique_ptr<std::uint8_t[]> ReadBitmap24(const std::string& fileName, TBitmapInfoHeader& header) {
  TInputFile file(fileName);
  if (!file.IsOpen()) return nullptr;
  return ReadBitmap24(file, header);
}

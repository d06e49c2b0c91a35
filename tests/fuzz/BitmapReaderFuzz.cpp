// Fuzz target: any bytes as a texture bitmap, read by the game's own reader. A buffer it returns
// must hold the whole pixel data that its header promises and no more than the input held.
#include "render/Bitmap24.h"
#include "tests/fuzz/MemoryStream.h"

#include <cstdlib>

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TMemoryStream bitmap(data, size);
  TBitmapInfoHeader header;
  const auto pixels = ReadBitmap24(bitmap, header);
  if (!pixels) return 0;
  Check(header.BitCount == 24 && header.Width > 0 && header.Height > 0);
  const std::uint64_t rowsSize = BitmapRowStride(header.Width) * std::uint64_t(header.Height);
  const std::uint64_t bufferSize = header.SizeImage != 0 ? header.SizeImage : rowsSize;
  Check(rowsSize <= bufferSize && bufferSize <= size);
  // Touching the first and last byte lets AddressSanitizer see a buffer shorter than promised.
  volatile std::uint8_t touched = pixels[0];
  touched = pixels[bufferSize - 1];
  (void)touched;
  return 0;
}

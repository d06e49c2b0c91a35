// The PNG writer, on libpng's simplified interface.
#include "tools/icongen/PngFile.h"

#include <png.h>

// Describes the square to libpng as RGBA and returns whether the file was written; a row stride of
// 0 means tightly packed rows.
bool WritePngFile(const std::string& fileName, const std::vector<std::uint8_t>& rgba, int size) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(size);
  image.height = png_uint_32(size);
  image.format = PNG_FORMAT_RGBA;
  const bool written = png_image_write_to_file(&image, fileName.c_str(), 0, rgba.data(), 0, nullptr);
  png_image_free(&image);
  return written;
}

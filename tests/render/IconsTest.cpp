// The icons drawn at build time: every size of both programs' icons is a square PNG of that size
// with the vehicle in the middle on a transparent background.
#include <gtest/gtest.h>

#include <png.h>

#include <string>
#include <vector>

namespace {
struct TIcon {
  int Width = 0, Height = 0;      // pixels
  std::vector<std::uint8_t> Rgba; // four bytes a pixel, top row first
  std::uint8_t Alpha(int x, int y) const { return Rgba[(std::size_t(y) * Width + x) * 4 + 3]; }
};

bool ReadIcon(const std::string& fileName, TIcon& icon) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, fileName.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  icon.Width = int(image.width);
  icon.Height = int(image.height);
  icon.Rgba.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, icon.Rgba.data(), 0, nullptr);
}

double OpaqueShare(const TIcon& icon) {
  int opaque = 0;
  for (int y = 0; y < icon.Height; ++y)
    for (int x = 0; x < icon.Width; ++x)
      opaque += icon.Alpha(x, y) == 255;
  return double(opaque) / (icon.Width * icon.Height);
}

class IconsTest : public testing::TestWithParam<const char*> {};
} // namespace

TEST_P(IconsTest, EverySizeIsASquareVehicleOnATransparentBackground) {
  for (const int size : {CRANDEL3D_ICON_SIZES}) {
    SCOPED_TRACE(size);
    TIcon icon;
    ASSERT_TRUE(ReadIcon(
        std::string(CRANDEL3D_ICON_DIR "/") + GetParam() + "-" + std::to_string(size) + ".png", icon));
    EXPECT_EQ(icon.Width, size);
    EXPECT_EQ(icon.Height, size);
    const int last = size - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
      EXPECT_EQ(icon.Alpha(x, y), 0);
    EXPECT_EQ(icon.Alpha(size / 2, size / 2), 255);
    EXPECT_GT(OpaqueShare(icon), 0.25);
  }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, IconsTest, testing::Values("crandel3d", "crandel3d-prototype"));

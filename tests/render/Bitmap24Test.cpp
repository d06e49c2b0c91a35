// The bitmap reader against good and broken files built in the test: what it accepts, how it
// converts, and that hostile headers end in a null buffer instead of a crash or a huge allocation.
#include "render/Bitmap24.h"
#include "tests/render/BitmapFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Builds bitmaps in memory with MakeBitmap, lets ReadBitmap24 parse them, and compares the result
// with the TestPixel pattern the builder wrote. Read feeds the bytes through a string stream; two
// tests use the overload that takes a file name. ExpectConverted checks accepted images byte by
// byte, while the parameterized Bitmap24Refuses suite builds a layout, cuts bytes off its end and
// expects a null pointer.
std::unique_ptr<std::uint8_t[]> Read(const std::vector<std::uint8_t>& bytes, TBitmapInfoHeader& header) {
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  return ReadBitmap24(in, header);
}

// Every pixel of every row turned to red, green, blue, and the row padding left as it was.
void ExpectConverted(const std::uint8_t* pixels, int width, int height, std::uint8_t padding) {
  const std::uint64_t stride = BitmapRowStride(width);
  // The ASSERT macros leave only this function, so the calling test goes on after a failure; they
  // also require it to return void.
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = pixels + y * stride;
    for (int x = 0; x < width; ++x) {
      std::uint8_t bgr[3];
      TestPixel(x, y, bgr);
      // TestPixel gives blue, green, red as the file stores them, so the order is reversed here:
      // pixel (1, 0) is 8, 3, 14 in the file and 14, 3, 8 once read.
      ASSERT_EQ(row[x * 3 + 0], bgr[2]) << "red of pixel " << x << "," << y;
      ASSERT_EQ(row[x * 3 + 1], bgr[1]) << "green of pixel " << x << "," << y;
      ASSERT_EQ(row[x * 3 + 2], bgr[0]) << "blue of pixel " << x << "," << y;
    }
    // At width 2 the pixels take bytes 0 to 5 of an 8-byte row, so bytes 6 and 7 are checked.
    for (std::uint64_t pad = std::uint64_t(width) * 3; pad < stride; ++pad)
      ASSERT_EQ(row[pad], padding);
  }
}

struct TReadCase {
  const char* Name;
  TBitmapLayout Layout;
  int Truncate; // bytes cut off the end of the built file
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const TReadCase& c, std::ostream* out) { *out << c.Name; }

// Starts from the default 4 by 4 layout, so a case differs only in what it changes. A plain
// function pointer accepts only lambdas that capture nothing.
TBitmapLayout With(void (*change)(TBitmapLayout&)) {
  TBitmapLayout layout;
  change(layout);
  return layout;
}

class Bitmap24Refuses : public ::testing::TestWithParam<TReadCase> {};
} // namespace

TEST(Bitmap24, Reads64By64AndSwapsEveryPixel) {
  TBitmapLayout layout;
  layout.Width = layout.Height = 64;
  TBitmapInfoHeader header;
  const auto pixels = Read(MakeBitmap(layout), header);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(header.Width, 64);
  EXPECT_EQ(header.Height, 64);
  // 64 * 3 = 192 is a multiple of 4, so rows have no padding and the size is 192 * 64 = 12288.
  EXPECT_EQ(header.SizeImage, 12288u);
  ExpectConverted(pixels.get(), 64, 64, 0);
}

TEST(Bitmap24, Width2KeepsRowPaddingOutOfTheSwap) {
  TBitmapLayout layout;
  layout.Width = 2;
  layout.Height = 3;
  TBitmapInfoHeader header;
  const auto pixels = Read(MakeBitmap(layout), header);
  ASSERT_TRUE(pixels);
  ExpectConverted(pixels.get(), 2, 3, layout.PaddingByte);
}

TEST(Bitmap24, PixelsComeFromTheStatedOffsetPastTheHeaders) {
  TBitmapLayout layout;
  // The 70 bytes between headers and pixels hold filler, so pixels read from byte 54 would not
  // match.
  layout.PixelOffset = 54 + 70;
  TBitmapInfoHeader header;
  const auto pixels = Read(MakeBitmap(layout), header);
  ASSERT_TRUE(pixels);
  ExpectConverted(pixels.get(), layout.Width, layout.Height, 0);
}

TEST(Bitmap24, ImageSizeZeroMeansHeightTimesStride) {
  TBitmapLayout layout;
  layout.Width = 5; // stride 16
  layout.ComputeImageSize = false;
  layout.ImageSize = 0;
  TBitmapInfoHeader header;
  const auto pixels = Read(MakeBitmap(layout), header);
  ASSERT_TRUE(pixels);
  ExpectConverted(pixels.get(), 5, layout.Height, layout.PaddingByte);
}

TEST(Bitmap24, FileVersionReadsTheSameAndMissingFileIsNull) {
  const std::string name = ::testing::TempDir() + "crandel3d_bitmap_test.bmp";
  TBitmapLayout layout;
  WriteFile(name, MakeBitmap(layout));
  TBitmapInfoHeader header;
  const auto pixels = ReadBitmap24(name, header);
  std::remove(name.c_str());
  ASSERT_TRUE(pixels);
  ExpectConverted(pixels.get(), layout.Width, layout.Height, 0);
  EXPECT_FALSE(ReadBitmap24(name, header)) << "the file is gone";
}

// A texture named by a FIFO (or a link to one) leaves its slot untextured, at once: nothing
// waits for a writer. The alarm ends the test program should the read wait.
TEST(Bitmap24, FifoIsNullWithoutWaiting) {
  constexpr unsigned DeadlineSeconds = 10;
  const std::string name = ::testing::TempDir() + "crandel3d_bitmap_test_fifo.bmp";
  // A leftover of the same name would make mkfifo fail.
  std::remove(name.c_str());
  ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
  TBitmapInfoHeader header;
  alarm(DeadlineSeconds);
  const auto pixels = ReadBitmap24(name, header);
  alarm(0);
  std::remove(name.c_str());
  EXPECT_FALSE(pixels);
}

TEST_P(Bitmap24Refuses, WithNullBuffer) {
  auto bytes = MakeBitmap(GetParam().Layout);
  // The min keeps the subtraction from wrapping below zero.
  bytes.resize(bytes.size() - std::min<std::size_t>(bytes.size(), GetParam().Truncate));
  TBitmapInfoHeader header;
  EXPECT_FALSE(Read(bytes, header));
}

// An unaltered file has 54 + 48 = 102 bytes. Cutting 92 leaves 10, less than the 14-byte file
// header; cutting 58 leaves 44, less than both headers together. OffsetPastEnd builds 154 + 48 =
// 202 bytes and keeps 104, so its offset points 50 bytes past the end. The last argument supplies
// the test names, which must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, Bitmap24Refuses,
    ::testing::Values(
        TReadCase{"Empty", TBitmapLayout{}, 54 + 48},
        TReadCase{"Bits1", With([](TBitmapLayout& s) { s.BitCount = 1; }), 0},
        TReadCase{"Bits8", With([](TBitmapLayout& s) { s.BitCount = 8; }), 0},
        TReadCase{"Bits32", With([](TBitmapLayout& s) { s.BitCount = 32; }), 0},
        TReadCase{"NotBM", With([](TBitmapLayout& s) { s.Signature[0] = 'M', s.Signature[1] = 'B'; }), 0},
        TReadCase{"NegativeHeight", With([](TBitmapLayout& s) { s.Height = -4; }), 0},
        TReadCase{"ZeroWidth", With([](TBitmapLayout& s) { s.Width = 0; }), 0},
        TReadCase{"ZeroHeight", With([](TBitmapLayout& s) { s.Height = 0; }), 0},
        TReadCase{"ShorterThanFileHeader", TBitmapLayout{}, 54 + 48 - 10},
        TReadCase{"ShorterThanInfoHeader", TBitmapLayout{}, 48 + 10},
        TReadCase{"PixelsCutShort", TBitmapLayout{}, 1},
        TReadCase{"ImageSizeTooSmall",
                  With([](TBitmapLayout& s) { s.ComputeImageSize = false, s.ImageSize = 47; }), 0},
        TReadCase{"ImageSizeLargerThanFile",
                  With([](TBitmapLayout& s) { s.ComputeImageSize = false, s.ImageSize = 4096; }), 0},
        TReadCase{"ImageSizeMaximal",
                  With([](TBitmapLayout& s) { s.ComputeImageSize = false, s.ImageSize = 0xFFFFFFFFu; }), 0},
        TReadCase{"WidthMaximal", With([](TBitmapLayout& s) { s.Width = 0x7FFFFFFF, s.Height = 1; }), 0},
        TReadCase{"HeightMaximal", With([](TBitmapLayout& s) { s.Width = 1, s.Height = 0x7FFFFFFF; }), 0},
        TReadCase{"BothMaximalImageSizeZero", With([](TBitmapLayout& s) {
                    s.Width = s.Height = 0x7FFFFFFF;
                    // Computing the size in MakeBitmap would overflow signed 64-bit arithmetic
                    // here, at about 6.4e9 * 2.1e9.
                    s.ComputeImageSize = false;
                    s.ImageSize = 0;
                  }),
                  0},
        TReadCase{"OffsetPastEnd", With([](TBitmapLayout& s) { s.PixelOffset = 154; }), 98},
        TReadCase{"OffsetFarPastEnd", With([](TBitmapLayout& s) { s.PixelOffset = 0xFFFFFFF0u; }), 0}),
    [](const ::testing::TestParamInfo<TReadCase>& info) { return std::string(info.param.Name); });

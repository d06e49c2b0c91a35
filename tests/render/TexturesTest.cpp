// Texture loading: slots filled from the files in the working folder, failures left untextured,
// and a 2 x 2 four-colour bitmap that must show upright with red and blue the right way round.
#include "render/Textures.h"
#include "render/Shapes.h"
#include "tests/render/BitmapFile.h"
#include "tests/render/OffscreenContext.h"

#include <GL/gl.h>

#include <filesystem>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Runs the test inside a fresh temporary working folder, since texture paths are relative to it.
class TexturesTest : public TRenderTest {
protected:
  void SetUp() override {
    TRenderTest::SetUp();
    Previous = fs::current_path();
    Folder = fs::path(::testing::TempDir()) / ("crandel3d_textures_" + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    fs::current_path(Folder);
  }
  void TearDown() override {
    fs::current_path(Previous);
    fs::remove_all(Folder);
  }
  static GLint TextureWidth(GLuint name) {
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
  }

  fs::path Previous, Folder;
};

// Four colours, bottom row first as the file stores them: bottom-left red, bottom-right green,
// top-left blue, top-right white; each as blue, green, red.
std::vector<std::uint8_t> FourColourBitmap() {
  TBitmapLayout layout;
  layout.Width = layout.Height = 2;
  auto bytes = MakeBitmap(layout);
  const std::uint8_t rows[2][8] = {{0, 0, 255, 0, 255, 0, 0, 0}, {255, 0, 0, 255, 255, 255, 0, 0}};
  for (int y = 0; y < 2; ++y)
    for (int i = 0; i < 8; ++i)
      bytes[54 + y * 8 + i] = rows[y][i];
  return bytes;
}
} // namespace

TEST_F(TexturesTest, NoTextureFolderLeavesEverySlotWithoutImage) {
  TTextureSlots slots;
  LoadTextures(slots);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  for (int slot = 0; slot < TextureSlotCount; ++slot) {
    EXPECT_NE(slots.Names[slot], 0u);
    EXPECT_FALSE(slots.Pixels[slot]) << "slot " << slot;
    EXPECT_EQ(TextureWidth(slots.Names[slot]), 0) << "slot " << slot;
  }
  DeleteTextures(slots);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TexturesTest, FillsTheSlotsWhoseFilesReadAndSkipsTheRest) {
  fs::create_directory("Tekstury");
  TBitmapLayout good;
  good.Width = good.Height = 8;
  TBitmapLayout thirtyTwoBit = good;
  thirtyTwoBit.BitCount = 32;
  WriteFile(TextureFileName(1), MakeBitmap(good));
  WriteFile(TextureFileName(7), MakeBitmap(thirtyTwoBit));
  WriteFile(TextureFileName(12), MakeBitmap(good));
  TTextureSlots slots;
  LoadTextures(slots);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(GLuint(bound), slots.Names[12]) << "the last slot loaded stays bound";
  for (int slot = 0; slot < TextureSlotCount; ++slot) {
    const bool loaded = slot == 1 || slot == 12;
    EXPECT_EQ(bool(slots.Pixels[slot]), loaded) << "slot " << slot;
    EXPECT_EQ(TextureWidth(slots.Names[slot]), loaded ? 8 : 0) << "slot " << slot;
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  DeleteTextures(slots);
  EXPECT_FALSE(slots.Pixels[1]);
}

// The cube's +Z face fills the view; it must show the picture upright and unmirrored, in the
// file's colours.
TEST_F(TexturesTest, FourColourBitmapShowsUprightWithRedAndBlueInPlace) {
  fs::create_directory("Tekstury");
  WriteFile(TextureFileName(1), FourColourBitmap());
  TTextureSlots slots;
  LoadTextures(slots);
  glDisable(GL_LIGHTING);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1, 1, -1, 1, -2, 2);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawCube(slots, 0, 0, 0, 0, 1, 0);

  const int low = Width / 4, high = Width * 3 / 4;
  const struct {
    int X, Y;
    TRgb Expected;
  } quarters[] = {{low, low, {255, 0, 0}},
                  {high, low, {0, 255, 0}},
                  {low, high, {0, 0, 255}},
                  {high, high, {255, 255, 255}}};
  for (const auto& q : quarters) {
    const TRgb got = Context.ReadPixel(q.X, q.Y);
    EXPECT_NEAR(got.R, q.Expected.R, 12) << "at " << q.X << "," << q.Y;
    EXPECT_NEAR(got.G, q.Expected.G, 12) << "at " << q.X << "," << q.Y;
    EXPECT_NEAR(got.B, q.Expected.B, 12) << "at " << q.X << "," << q.Y;
  }
  DeleteTextures(slots);
}

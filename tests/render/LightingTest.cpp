// The lights and material as they colour pixels, and where the frame's placement puts the
// rotating light's beam.
#include "render/Lights.h"
#include "render/Shapes.h"
#include "tests/render/BitmapFile.h"
#include "tests/render/OffscreenContext.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {
class LightingTest : public TRenderTest {
protected:
  void SetUp() override {
    TRenderTest::SetUp();
    SetupLights();
    glGenTextures(TextureSlotCount, Slots.Names);
  }
  void TearDown() override { glDeleteTextures(TextureSlotCount, Slots.Names); }

  // A 4 x 4 texture of one colour in slot 1.
  void UploadPlainTexture(TRgb colour) {
    std::vector<std::uint8_t> rgb(4 * 4 * 3);
    for (std::size_t i = 0; i < rgb.size(); i += 3)
      rgb[i] = std::uint8_t(colour.R), rgb[i + 1] = std::uint8_t(colour.G),
      rgb[i + 2] = std::uint8_t(colour.B);
    glBindTexture(GL_TEXTURE_2D, Slots.Names[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  }

  // Lights 0 and 1 at z = 5 with their beams along `beamZ`; the cube's +Z face, which fills the
  // view at z = 1, lies behind both when the beams point to +Z.
  TRgb DrawLitFace(float beamZ) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat position[] = {0, 0, 5, 1}, direction[] = {0, 0, beamZ};
    for (GLenum light : {GL_LIGHT0, GL_LIGHT1}) {
      glLightfv(light, GL_POSITION, position);
      glLightfv(light, GL_SPOT_DIRECTION, direction);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawCube(Slots, 0, 0, 0, 0, 1, 0);
    return Context.ReadPixel(Width / 2, Height / 2);
  }

  TTextureSlots Slots;
};
} // namespace

// Outside every beam a spot light gives nothing, not even its ambient term: only the global
// ambient 0.2 times the material's 0.7 remains, times the texel.
TEST_F(LightingTest, OutsideAllBeamsOnlyGlobalAmbientTimesTexelRemains) {
  const TRgb texels[] = {{255, 255, 255}, {200, 100, 50}};
  for (const TRgb& texel : texels) {
    UploadPlainTexture(texel);
    const TRgb got = DrawLitFace(1);
    EXPECT_NEAR(got.R, 0.14 * texel.R, 1.01);
    EXPECT_NEAR(got.G, 0.14 * texel.G, 1.01);
    EXPECT_NEAR(got.B, 0.14 * texel.B, 1.01);
  }
  UploadPlainTexture({255, 255, 255});
  EXPECT_GT(DrawLitFace(-1).R, 0.14 * 255 + 40) << "inside the beams the face is lit";
}

// Every colour, spot parameter and material value, read back from the GL after the set-up.
TEST_F(LightingTest, EveryLightAndMaterialValueReadsBack) {
  struct TValue {
    const char* Name;
    GLenum Light; // 0: the material of the front faces; GL_LIGHT_MODEL_AMBIENT: the light model
    GLenum Parameter;
    std::vector<float> Expected;
  };
  const TValue values[] = {
      {"model ambient", GL_LIGHT_MODEL_AMBIENT, GL_LIGHT_MODEL_AMBIENT, {0.2f, 0.2f, 0.2f, 1}},
      {"light 0 ambient", GL_LIGHT0, GL_AMBIENT, {0.3f, 0.3f, 0.3f, 1}},
      {"light 0 diffuse", GL_LIGHT0, GL_DIFFUSE, {0.4f, 0.4f, 0.4f, 1}},
      {"light 0 specular", GL_LIGHT0, GL_SPECULAR, {1, 1, 1, 1}},
      {"light 0 cut-off", GL_LIGHT0, GL_SPOT_CUTOFF, {90}},
      {"light 0 exponent", GL_LIGHT0, GL_SPOT_EXPONENT, {100}},
      {"light 1 ambient", GL_LIGHT1, GL_AMBIENT, {0.3f, 0.3f, 0.3f, 1}},
      {"light 1 diffuse", GL_LIGHT1, GL_DIFFUSE, {0.4f, 0.4f, 0.4f, 1}},
      {"light 1 specular", GL_LIGHT1, GL_SPECULAR, {1, 1, 1, 1}},
      {"light 1 cut-off", GL_LIGHT1, GL_SPOT_CUTOFF, {90}},
      {"light 1 exponent", GL_LIGHT1, GL_SPOT_EXPONENT, {10}},
      {"light 2 ambient", GL_LIGHT2, GL_AMBIENT, {0.3f, 0.3f, 0, 1}},
      {"light 2 diffuse", GL_LIGHT2, GL_DIFFUSE, {0.2f, 0.2f, 0, 1}},
      {"light 2 specular", GL_LIGHT2, GL_SPECULAR, {0.5f, 0.5f, 0, 1}},
      {"light 2 cut-off", GL_LIGHT2, GL_SPOT_CUTOFF, {90}},
      {"light 2 exponent", GL_LIGHT2, GL_SPOT_EXPONENT, {10}},
      {"material ambient", 0, GL_AMBIENT, {0.7f, 0.7f, 0.7f, 1}},
      {"material diffuse", 0, GL_DIFFUSE, {0.6f, 0.6f, 0.6f, 1}},
      {"material specular", 0, GL_SPECULAR, {0.7f, 0.7f, 0.7f, 1}},
      {"material emission", 0, GL_EMISSION, {0, 0, 0, 1}},
      {"material shininess", 0, GL_SHININESS, {80}},
      {"light 0 constant attenuation", GL_LIGHT0, GL_CONSTANT_ATTENUATION, {1}},
      {"light 0 linear attenuation", GL_LIGHT0, GL_LINEAR_ATTENUATION, {0}},
  };
  for (const TValue& value : values) {
    GLfloat got[4] = {-1, -1, -1, -1};
    if (value.Light == GL_LIGHT_MODEL_AMBIENT)
      glGetFloatv(GL_LIGHT_MODEL_AMBIENT, got);
    else if (value.Light == 0)
      glGetMaterialfv(GL_FRONT, value.Parameter, got);
    else
      glGetLightfv(value.Light, value.Parameter, got);
    for (std::size_t i = 0; i < value.Expected.size(); ++i)
      EXPECT_FLOAT_EQ(got[i], value.Expected[i]) << value.Name << " [" << i << "]";
  }
  GLint flag = -1;
  glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &flag);
  EXPECT_EQ(flag, 0) << "the viewer is at infinity";
  glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &flag);
  EXPECT_EQ(flag, 0);
  EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
}

TEST_F(LightingTest, OnlyLightsZeroAndOneAndLightingStartOn) {
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
  SetRotatingLight(true);
  EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
  SetRotatingLight(false);
  EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
}

// The beam turns from +Z toward +X as the angle grows; the light itself stays on the roof.
TEST_F(LightingTest, RotatingLightTurnsItsBeamNotItsPosition) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(10, 0, 0);
  PlaceRotatingLight(90);
  GLfloat position[4], direction[3];
  glGetLightfv(GL_LIGHT2, GL_POSITION, position);
  glGetLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, direction);
  EXPECT_NEAR(position[0], 10, 1e-5);
  EXPECT_NEAR(position[1], 10, 1e-5);
  EXPECT_NEAR(position[2], -2.5, 1e-5);
  EXPECT_NEAR(direction[0], 1, 1e-5);
  EXPECT_NEAR(direction[2], 0, 1e-5);
  GLfloat matrix[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
  EXPECT_EQ(matrix[12], 10.f) << "the matrix is back to the caller's";
  EXPECT_EQ(matrix[0], 1.f);
}

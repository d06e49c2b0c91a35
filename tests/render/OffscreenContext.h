// An offscreen Mesa context for the render tests, with the game's fixed render state set, and
// the fixture that gives each test a fresh one.
#pragma once

#include <GL/osmesa.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

struct TRgb {
  int R, G, B; // 0..255
};

class TOffscreenContext {
public:
  TOffscreenContext(int width, int height);
  ~TOffscreenContext();
  TOffscreenContext(const TOffscreenContext&) = delete;
  TOffscreenContext& operator=(const TOffscreenContext&) = delete;

  bool IsCurrent() const { return Current; }
  // The pixel at (x, y), y counted from the bottom row as OpenGL does.
  TRgb ReadPixel(int x, int y) const;

private:
  OSMesaContext Context = nullptr;
  std::vector<std::uint8_t> Buffer; // RGBA, the colour buffer Mesa draws into
  bool Current = false;
};

// Each test gets its own context with the fixed render state, so state one test leaves behind
// cannot leak into the next.
class TRenderTest : public ::testing::Test {
protected:
  static constexpr int Width = 128, Height = 128; // pixels
  TRenderTest();
  // A context of another size, such as a drawing panel that is not square.
  TRenderTest(int width, int height);
  void SetUp() override;

  TOffscreenContext Context;

private:
  int ContextWidth, ContextHeight; // pixels
};

// Projection: an orthographic box of half-size `extent` round the origin; model-view: identity.
void SetOrthographicView(float extent);
// A drawing routine must leave no GL error and both matrix stacks at their entry depth.
::testing::AssertionResult DrawsCleanly(const std::function<void()>& draw);

// Offscreen context creation. Mesa's OSMesa supplies the gl* entry points for the whole test
// process; GLU is loaded after it and resolves its GL calls against it.
#include "tests/render/OffscreenContext.h"

#include "render/RenderState.h"

#include <GL/gl.h>

namespace {
// Each fixture owns one context and the memory it renders into. Constructing it makes the context
// current, SetUp then applies the fixed state and viewport, and tests draw and read pixels back.
// GL calls act on whichever context is current, so construction must come first.
constexpr int DepthBits = 24;
}

TOffscreenContext::TOffscreenContext(int width, int height) : Buffer(std::size_t(width) * height * 4) {
  // Buffer is already sized here, four bytes a pixel, because Mesa keeps the pointer and draws
  // straight into it.
  Context = OSMesaCreateContextExt(OSMESA_RGBA, DepthBits, 0, 0, nullptr);
  Current = Context && OSMesaMakeCurrent(Context, Buffer.data(), GL_UNSIGNED_BYTE, width, height);
}

TOffscreenContext::~TOffscreenContext() {
  // Runs before the members are destroyed, so the context goes while its buffer still exists.
  if (Context) OSMesaDestroyContext(Context);
}

TRgb TOffscreenContext::ReadPixel(int x, int y) const {
  std::uint8_t rgba[4] = {};
  glFinish();
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return {rgba[0], rgba[1], rgba[2]};
}

TRenderTest::TRenderTest() : TRenderTest(Width, Height) {}

TRenderTest::TRenderTest(int width, int height)
    : Context(width, height), ContextWidth(width), ContextHeight(height) {}

void TRenderTest::SetUp() {
  ASSERT_TRUE(Context.IsCurrent()) << "no offscreen Mesa context";
  SetFixedRenderState();
  SetViewport(ContextWidth, ContextHeight);
}

void SetOrthographicView(float extent) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Depth is bounded too: an extent of 2 keeps z from -2 to 2 and clips the rest.
  glOrtho(-extent, extent, -extent, extent, -extent, extent);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

::testing::AssertionResult DrawsCleanly(const std::function<void()>& draw) {
  GLint modelViewBefore = 0, projectionBefore = 0, modelViewAfter = 0, projectionAfter = 0;
  // Drains errors left by earlier calls, which would otherwise be blamed on draw.
  while (glGetError() != GL_NO_ERROR) {
  }
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelViewBefore);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionBefore);
  draw();
  // Read before the depth queries, so the error belongs to draw alone.
  const GLenum error = glGetError();
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelViewAfter);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionAfter);
  if (error != GL_NO_ERROR) return ::testing::AssertionFailure() << "GL error 0x" << std::hex << error;
  if (modelViewAfter != modelViewBefore || projectionAfter != projectionBefore)
    return ::testing::AssertionFailure() << "stack depths " << modelViewAfter << "/" << projectionAfter
                                         << ", expected " << modelViewBefore << "/" << projectionBefore;
  return ::testing::AssertionSuccess();
}

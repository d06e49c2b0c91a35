// The drawing surface's request lists and the fallback from the full request to plainer ones.
#include "app/SurfaceRequest.h"

#include <gtest/gtest.h>

#include <map>

// After the test framework: the X headers define macros such as None that clash with its names.
#include <GL/glx.h>

namespace {
// The attribute list as a map from attribute to value; GLX_RGBA and GLX_DOUBLEBUFFER take no
// value and map to 1. Fails the test on a list that does not end in None.
std::map<int, int> Attributes(const TAttributeList& list) {
  std::map<int, int> attributes;
  EXPECT_FALSE(list.empty());
  EXPECT_EQ(list.back(), None);
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    if (list[i] == GLX_RGBA || list[i] == GLX_DOUBLEBUFFER) {
      attributes[list[i]] = 1;
    } else {
      attributes[list[i]] = list[i + 1];
      ++i;
    }
  }
  return attributes;
}

int AccumulationBits(const std::map<int, int>& attributes) {
  int bits = 0;
  for (int channel : {GLX_ACCUM_RED_SIZE, GLX_ACCUM_GREEN_SIZE, GLX_ACCUM_BLUE_SIZE, GLX_ACCUM_ALPHA_SIZE})
    if (attributes.count(channel)) bits += attributes.at(channel);
  return bits;
}

int DepthBits(const std::map<int, int>& attributes) {
  return attributes.count(GLX_DEPTH_SIZE) ? attributes.at(GLX_DEPTH_SIZE) : 0;
}
} // namespace

TEST(SurfaceRequest, RequestsGiveUpOneWishAtATimeAndAlwaysAskForDoubleBufferedRgba) {
  struct TExpected {
    int AccumulationBits;
    int DepthBits;
  };
  const TExpected expected[] = {{16, 24}, {0, 24}, {0, 16}, {0, 0}};
  const std::vector<TAttributeList> requests = SurfaceRequests();
  ASSERT_EQ(requests.size(), std::size(expected));
  for (std::size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE(i);
    const auto attributes = Attributes(requests[i]);
    EXPECT_EQ(attributes.count(GLX_RGBA), 1u);
    EXPECT_EQ(attributes.count(GLX_DOUBLEBUFFER), 1u);
    EXPECT_EQ(attributes.at(GLX_BUFFER_SIZE), 8);
    EXPECT_EQ(AccumulationBits(attributes), expected[i].AccumulationBits);
    EXPECT_EQ(DepthBits(attributes), expected[i].DepthBits);
    EXPECT_EQ(attributes.count(GLX_STENCIL_SIZE), 0u);
    EXPECT_EQ(attributes.count(GLX_AUX_BUFFERS), 0u);
  }
}

TEST(SurfaceRequest, ChoosesTheFirstRequestTheDisplayMeets) {
  const std::vector<TAttributeList> requests = SurfaceRequests();
  struct TCase {
    const char* Display;
    int MaxAccumulationBits; // the most the display offers
    int MaxDepthBits;
    int Chosen;
  };
  const TCase cases[] = {
      {"everything", 64, 32, 0},
      {"no accumulation buffer", 0, 24, 1},
      {"16-bit depth only", 64, 16, 2},
      {"no depth buffer", 64, 0, 3},
  };
  for (const TCase& display : cases) {
    SCOPED_TRACE(display.Display);
    std::vector<int> tried; // indices of the requests asked about, in order
    const int chosen = ChooseSurfaceRequest(requests, [&](const int* list) {
      int index = 0;
      while (requests[index].data() != list)
        ++index;
      tried.push_back(index);
      const auto attributes = Attributes(requests[index]);
      return AccumulationBits(attributes) <= display.MaxAccumulationBits &&
             DepthBits(attributes) <= display.MaxDepthBits;
    });
    EXPECT_EQ(chosen, display.Chosen);
    std::vector<int> inOrder;
    for (int index = 0; index <= display.Chosen; ++index)
      inOrder.push_back(index);
    EXPECT_EQ(tried, inOrder); // in order, stopping at the first that fits
  }
}

TEST(SurfaceRequest, NoRequestMetGivesMinusOne) {
  EXPECT_EQ(ChooseSurfaceRequest(SurfaceRequests(), [](const int*) { return false; }), -1);
}

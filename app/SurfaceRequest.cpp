// The drawing surface's format request: RGBA, double-buffered, 8 colour bits, a 16-bit
// accumulation buffer (never used) and a depth buffer, since every frame relies on depth tests.
#include "app/SurfaceRequest.h"

#include <GL/glx.h>

namespace {
constexpr int ColourBits = 8;           // bits per pixel of the colour buffer, at least
constexpr int AccumulationBits = 16;    // bits per pixel of the accumulation buffer in all
constexpr int AccumulationChannels = 4; // GLX asks per channel: red, green, blue, alpha
constexpr int FullDepthBits = 24;       // bits of the depth buffer asked for first
constexpr int SmallDepthBits = 16;      // bits of the depth buffer when 24 cannot be had
} // namespace

TAttributeList SurfaceAttributes(int depthBits, bool withAccumulation) {
  TAttributeList attributes{GLX_RGBA, GLX_DOUBLEBUFFER, GLX_BUFFER_SIZE, ColourBits};
  if (withAccumulation) {
    const int perChannel = AccumulationBits / AccumulationChannels;
    for (int channel : {GLX_ACCUM_RED_SIZE, GLX_ACCUM_GREEN_SIZE, GLX_ACCUM_BLUE_SIZE, GLX_ACCUM_ALPHA_SIZE})
      attributes.insert(attributes.end(), {channel, perChannel});
  }
  if (depthBits > 0) attributes.insert(attributes.end(), {GLX_DEPTH_SIZE, depthBits});
  attributes.push_back(None);
  return attributes;
}

std::vector<TAttributeList> SurfaceRequests() {
  return {SurfaceAttributes(FullDepthBits, true), SurfaceAttributes(FullDepthBits, false),
          SurfaceAttributes(SmallDepthBits, false), SurfaceAttributes(0, false)};
}

int ChooseSurfaceRequest(const std::vector<TAttributeList>& requests,
                         const std::function<bool(const int* attributes)>& canDo) {
  for (std::size_t index = 0; index < requests.size(); ++index)
    if (canDo(requests[index].data())) return static_cast<int>(index);
  return -1;
}

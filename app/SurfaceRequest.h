// The drawing surface's format request as GLX attribute lists, from the full request down to
// the plainest double-buffered RGBA surface, and the choice of the first one the display meets.
#pragma once

#include <functional>
#include <vector>

// A GLX attribute list for glXChooseVisual, ended by None (0).
using TAttributeList = std::vector<int>;

// One request: a depth buffer of depthBits (0: none) and, if asked, the accumulation buffer.
TAttributeList SurfaceAttributes(int depthBits, bool withAccumulation);

// The requests in the order they are tried. GLX refuses a request that it cannot meet in full,
// so the first is the whole format and each next one gives up one more wish.
std::vector<TAttributeList> SurfaceRequests();

// The index of the first request that canDo accepts, or -1 when none does.
int ChooseSurfaceRequest(const std::vector<TAttributeList>& requests,
                         const std::function<bool(const int* attributes)>& canDo);

// What both benchmark modes time and print: the median of a frame, the reference frame beside the
// game's, and one line of figures a resolution. Works in whatever GL context is current.
#pragma once

#include "render/Textures.h"
#include "tools/scene/GameScene.h"

#include <functional>
#include <vector>

struct TResolution {
  int Width, Height; // pixels
};

// The resolutions given as WIDTHxHEIGHT arguments from argv[first] on, or 1280x720, 1920x1080
// and 3840x2160 when there are none. Empty when an argument is not a resolution.
std::vector<TResolution> ResolutionsFrom(int argc, char** argv, int first);

// Median time of a whole frame, after a warm-up frame; the number of frames fits the time budget.
// The frame must end only when its work is done (glFinish, or the swap presented).
double MedianMilliseconds(const std::function<void()>& frame);

// Clear, then one quad over the whole viewport with the floor texture, lit by the fixed light.
void DrawReferenceFrame(const TTextureSlots& slots);

void PrintFigures(int width, int height, double gameMs, double referenceMs);

// Settles the scene (the camera closed in behind the vehicle, the rotating light on), then times
// the game's frame and the reference frame, each ended by endFrame, and prints the figures.
void TimeScene(TGameScene& scene, const std::function<void()>& endFrame);

// The renderer's name, as the driver gives it.
void PrintRenderer();

// The game's scene for the tools, in whatever GL context is current: set up as the game sets up
// its window (fixed render state, lights, textures from the working folder, a level loaded
// through the rules), played by ticks and drawn.
#pragma once

#include "game/GameHost.h"
#include "game/GameState.h"
#include "render/Frame.h"
#include "render/Textures.h"

#include <optional>
#include <string>

// The platform as the tools play it: keys held by a script, a clock the tool advances, the
// executable's folder from /proc/self/exe, and the field of view at its start value.
class TOffscreenHost : public TGameHost {
public:
  bool IsArrowKeyDown(TArrowKey key) override { return HeldKey == key; }
  std::uint32_t MillisecondsSinceStart() override { return Clock; }
  void SetTitle(const std::string&) override {}
  void ShowMessage(const std::string&) override {}
  void CloseMainWindow() override {}
  std::string ExecutableFolder() override;
  int FieldOfViewPosition() override { return FieldOfView; }

  std::optional<TArrowKey> HeldKey; // at most one arrow key held
  std::uint32_t Clock = 0;          // milliseconds
  int FieldOfView = 80;             // degrees, the slider's start value
};

class TGameScene {
public:
  TGameScene(int width, int height) : Width(width), Height(height) {}
  TGameScene(const TGameScene&) = delete;
  TGameScene& operator=(const TGameScene&) = delete;

  // Runs game ticks 40 ms apart, holding the host's key as it stands.
  void Play(int ticks);
  void DrawGameFrame();

  const int Width, Height; // pixels
  TOffscreenHost Host;
  TGameState Game{Host};
  TTextureSlots Slots;
  TViewSliders Sliders;

protected:
  // With the scene's context current: the render state, lights, textures and the first level.
  void SetUp();
  // With the context still current, before it goes.
  void TearDown();
};

// Makes the executable's folder the working folder, where the game finds its textures.
void EnterExecutableFolder();

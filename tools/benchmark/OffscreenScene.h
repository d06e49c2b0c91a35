// The game's scene in an offscreen Mesa context, set up as the game sets up its window: fixed
// render state, lights, textures from the working folder and a level loaded through the rules.
#pragma once

#include "Frame.h"
#include "GameHost.h"
#include "GameState.h"
#include "Textures.h"

#include <GL/osmesa.h>

#include <optional>
#include <string>
#include <vector>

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

class TOffscreenScene {
public:
  TOffscreenScene(int width, int height);
  ~TOffscreenScene();
  TOffscreenScene(const TOffscreenScene&) = delete;
  TOffscreenScene& operator=(const TOffscreenScene&) = delete;

  bool IsReady() const { return Ready; }
  // Runs game ticks 40 ms apart, holding the host's key as it stands.
  void Play(int ticks);
  void DrawGameFrame();
  // The colour buffer as binary PPM, top row first.
  bool WritePpm(const std::string& fileName) const;

  const int Width, Height; // pixels
  TOffscreenHost Host;
  TGameState Game{Host};
  TTextureSlots Slots;
  TViewSliders Sliders;

private:
  std::vector<std::uint8_t> Buffer; // RGBA colour buffer Mesa draws into
  OSMesaContext Context = nullptr;
  bool Ready = false;
};

// Makes the executable's folder the working folder, where the game finds its textures.
void EnterExecutableFolder();

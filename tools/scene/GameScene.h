// The game's scene for the tools, in whatever GL context is current: set up as the game sets up
// its window (fixed render state, lights, textures from the working folder, a level loaded
// through the rules), played by ticks and drawn.
#pragma once

#include "game/GameState.h"
#include "leveldata/ScriptedHost.h"
#include "render/Frame.h"
#include "render/Textures.h"

#include <string>

// The platform as the tools play it is the scripted host: keys held by the tool or taken from a
// key source, a clock the scene advances, levels from the executable's folder and the field of
// view at its start value.
class TGameScene {
public:
  TGameScene(int width, int height);
  TGameScene(const TGameScene&) = delete;
  TGameScene& operator=(const TGameScene&) = delete;

  // Runs game ticks 40 ms apart, holding the host's key as it stands.
  void Play(int ticks);
  void DrawGameFrame();

  const int Width, Height; // pixels
  TScriptedHost Host;
  TGameState Game{Host};
  TTextureSlots Slots;
  TViewSliders Sliders;

protected:
  // With the scene's context current: the render state, lights, textures and the first level.
  void SetUp();
  // With the context still current, before it goes.
  void TearDown();
};

// The folder of the running program, ending in '/'; "./" when it cannot be read.
std::string ProgramFolder();
// Makes the executable's folder the working folder, where the game finds its textures.
void EnterExecutableFolder();

// The game's scene in a real window on an X display, with a double-buffered GLX
// context as the game asks for, so that each frame is presented by the real buffer swap, with a
// swap interval of 0 where the driver lets the program ask for it.
#pragma once

#include "tools/scene/GameScene.h"

#include <GL/glx.h>

class TWindowScene : public TGameScene {
public:
  // On an open display, which must outlive the scene.
  TWindowScene(Display* display, int width, int height);
  ~TWindowScene();

  // Empty when the window and its context are up at the size asked; otherwise why not.
  const char* Failure() const { return Why; }
  // Swaps the buffers and waits until the X server has shown the frame.
  void Present();
  // The GLX extension that set the swap interval to 0; nullptr when none could.
  const char* SwapControl() const { return SwapExtension; }

private:
  Display* const XDisplay;
  Window XWindow = 0;
  GLXContext Context = nullptr;
  const char* Why = "";
  const char* SwapExtension = nullptr;
};
